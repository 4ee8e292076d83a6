#pragma once
#include <string>

// The status line over the game view. Nothing draws it yet; it keeps the text and how long it
// shows.
class StatusText {
public:
    static constexpr int ShowMs = 2000;

    static StatusText* Instance();
    // Shows the text for two seconds; the same text still showing is left as it is.
    void Show(const std::string& message);

    std::string text;
    // Clock::Now time at which the text goes away.
    int shownUntil = 0;
};
