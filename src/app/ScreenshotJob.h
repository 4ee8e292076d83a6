#pragma once
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

// One screenshot on its way to a file: the frame's pixels (red, green, blue bytes, rows
// bottom-up) and everything the writer thread needs, taken on the main thread so that the
// thread reads no shared state.
struct ScreenshotJob {
    std::unique_ptr<uint8_t[]> pixels;
    int width = 0;
    int height = 0;
    // Where the file goes, without a trailing separator.
    std::string folder;
};

// The writer thread's body: converts the pixels, names the file from the local time and the
// tick clock and writes it as an RGBA PNG, whole or not at all. Failures leave no file and say
// nothing.
void SaveScreenshotPng(std::unique_ptr<ScreenshotJob> job);
// Red, green, blue, alpha 255 for every pixel, rows from the top.
std::vector<uint8_t> ScreenshotToRgba(const uint8_t* pixels, int width, int height);
// folder/day_month_year_hour_minute_second_ticks.png, numbers without leading zeros. The ticks
// are unsigned: the 32-bit tick count passes 2^31 after about 25 days of uptime.
std::string ScreenshotFileName(const std::string& folder, const std::tm& time, uint32_t ticks);
