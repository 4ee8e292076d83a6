#pragma once
#include <cstdint>
#include <string>

// A boxed note the server places over a map square for fifteen seconds.
struct TipMessage {
    // Received and kept, never shown.
    std::string firstText;
    std::string title;
    std::string text;
    int x = 0;
    int y = 0;
    int floor = 7;
    // KWindow::GetTicks when added; moved back to shorten its life.
    uint32_t start = 0;
};
