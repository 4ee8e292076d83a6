#pragma once
#include <cstdint>
#include <string>

// The version of the demo graphics file: newer than the oldest file the client accepts.
constexpr uint32_t DemoGraphicsVersion = 1760000000;

// Writes the demo graphics file: every sprite the interface and the login screen name, with small
// transparent placeholders for the ids between them. False when it cannot be written.
bool WriteDemoGraphics(const std::string& path);
