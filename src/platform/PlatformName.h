#pragma once
#include <string>

// The platform the client reports to its servers and web pages; also names the update archive.
std::string GetPlatformName();

// The file name of one of our programs on this platform: "Talvrin" here, "Talvrin.exe" on Windows.
std::string GetExecutableName(const std::string& program);

// The graphics file's name, the same on every platform, next to the client and where an update
// is staged.
inline constexpr char GraphicsFileName[] = "talvrin.gfx";
