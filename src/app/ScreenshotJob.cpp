/*
 * Turns a captured frame into a PNG in memory and then into a file, giving up without a file when
 * the frame is empty or encoding fails. The two helpers work on their arguments alone.
 */
#include "app/ScreenshotJob.h"

#include "engine/KWindow.h"
#include "platform/AtomicFile.h"
#include "platform/SystemClock.h"

#include <lodepng.h>
#include <sys/stat.h>

namespace {

constexpr mode_t ScreenshotFileMode = 0644;

} // namespace

void SaveScreenshotPng(std::unique_ptr<ScreenshotJob> job) {
    std::vector<uint8_t> image = ScreenshotToRgba(job->pixels.get(), job->width, job->height);
    // The raw frame is released before encoding, so it does not take up memory beside the
    // converted image and the PNG.
    job->pixels.reset();
    if (image.empty())
        return;
    std::time_t now = static_cast<std::time_t>(SystemUnixMilliseconds() / 1000);
    std::tm local{};
    // localtime_r fills a local tm, so this thread does not share localtime's static buffer with
    // others.
    localtime_r(&now, &local);
    // One level only; a folder that exists already is no error. No folder (no home, or an empty
    // "sspath") is the working folder, never the root.
    if (!job->folder.empty())
        mkdir((job->folder + "/").c_str(), 0755);
    std::string name = ScreenshotFileName(job->folder, local, static_cast<uint32_t>(KWindow::GetTicks()));
    std::vector<unsigned char> png;
    if (lodepng::encode(png, image, static_cast<unsigned>(job->width), static_cast<unsigned>(job->height),
                        LCT_RGBA, 8) != 0)
        return;
    // Under its final name only once it is whole.
    WriteFileAtomically(name, std::string(png.begin(), png.end()), ScreenshotFileMode);
}

std::vector<uint8_t> ScreenshotToRgba(const uint8_t* pixels, int width, int height) {
    if (!pixels || width <= 0 || height <= 0)
        return {};
    // Widened first, so that the products below are computed in size_t and not in int.
    auto w = static_cast<size_t>(width);
    auto h = static_cast<size_t>(height);
    std::vector<uint8_t> image(w * h * 4);
    for (size_t row = 0; row < h; ++row) {
        const uint8_t* source = pixels + row * w * 3;
        // Flips the rows: in a 2 by 2 image source row 0 goes to byte 8 and row 1, from byte 6, to
        // byte 0. Source rows are packed, without padding.
        uint8_t* target = image.data() + (h - 1 - row) * w * 4;
        for (size_t column = 0; column < w; ++column) {
            target[column * 4] = source[column * 3];
            target[column * 4 + 1] = source[column * 3 + 1];
            target[column * 4 + 2] = source[column * 3 + 2];
            target[column * 4 + 3] = 255;
        }
    }
    return image;
}

std::string ScreenshotFileName(const std::string& folder, const std::tm& time, uint32_t ticks) {
    return (folder.empty() ? "" : folder + "/") + std::to_string(time.tm_mday) + "_" +
           std::to_string(time.tm_mon + 1) + "_" + std::to_string(time.tm_year + 1900) + "_" +
           std::to_string(time.tm_hour) + "_" + std::to_string(time.tm_min) + "_" +
           std::to_string(time.tm_sec) + "_" + std::to_string(ticks) + ".png";
}
