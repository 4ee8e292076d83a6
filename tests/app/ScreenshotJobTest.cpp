/*
 * Checks how a screenshot becomes a PNG on disk: the file name built from a local time and a tick
 * count, the turning of a bottom-up RGB buffer into top-down RGBA, and the saving of a whole job.
 * The small picture made here holds a different colour in each pixel, so a swapped row or column
 * shows up in a comparison. The saving tests fix the time zone and the clock, hand over a job that
 * owns its pixels, and then look at what lies in the folder.
 */
#include "app/ScreenshotJob.h"

#include "FakeClock.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "WorkingFolder.h"
#include "engine/KWindow.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <filesystem>

namespace {

// A tm counts years from 1900 and months from 0, so 2025 and 3 are stored as 125 and 2.
std::tm LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    // Iterating a missing folder would throw, so it counts as an empty one.
    if (!std::filesystem::is_directory(folder))
        return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// A 2 by 3 picture as the engine hands it over: rows bottom-up, 3 bytes a pixel. Row r, column c
// holds (10 * r + c, 100 + r, 200 + c).
std::unique_ptr<uint8_t[]> BottomUpPicture() {
    auto pixels = std::make_unique<uint8_t[]>(2 * 3 * 3);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 2; ++c) {
            // Rows are packed without padding: row 2, column 1 starts at byte (2 * 2 + 1) * 3 =
            // 15, the last pixel of the 18 bytes.
            uint8_t* pixel = pixels.get() + (r * 2 + c) * 3;
            pixel[0] = static_cast<uint8_t>(10 * r + c);
            pixel[1] = static_cast<uint8_t>(100 + r);
            pixel[2] = static_cast<uint8_t>(200 + c);
        }
    }
    return pixels;
}

TEST(ScreenshotFileNameTest, JoinsDateTimeAndTicksWithoutLeadingZeros) {
    EXPECT_EQ(ScreenshotFileName("/shots", LocalTime(2025, 3, 7, 9, 5, 2), 123456),
              "/shots/7_3_2025_9_5_2_123456.png");
    EXPECT_EQ(ScreenshotFileName("/shots", LocalTime(2024, 12, 31, 23, 59, 59), 42),
              "/shots/31_12_2024_23_59_59_42.png");
    // The largest 32-bit tick count; printed as a signed number it would read -1.
    EXPECT_EQ(ScreenshotFileName("/shots", LocalTime(2024, 12, 31, 23, 59, 59), 4294967295u),
              "/shots/31_12_2024_23_59_59_4294967295.png");
}

TEST(ScreenshotToRgbaTest, TurnsTheBottomUpRowsTopDownWithOpaqueAlpha) {
    auto pixels = BottomUpPicture();
    std::vector<uint8_t> image = ScreenshotToRgba(pixels.get(), 2, 3);
    ASSERT_EQ(image.size(), 2u * 3u * 4u);
    // The first row of the image is the last row of the buffer: the top of the screen.
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 2; ++c) {
            // Image row 0 pairs with buffer row 2, so its first pixel must be 20, 102, 200, 255.
            int sourceRow = 2 - row;
            const uint8_t* pixel = image.data() + (row * 2 + c) * 4;
            EXPECT_EQ(pixel[0], 10 * sourceRow + c);
            EXPECT_EQ(pixel[1], 100 + sourceRow);
            EXPECT_EQ(pixel[2], 200 + c);
            EXPECT_EQ(pixel[3], 255);
        }
    }
}

TEST(ScreenshotToRgbaTest, NothingWithoutPixels) {
    EXPECT_TRUE(ScreenshotToRgba(nullptr, 2, 3).empty());
    auto pixels = BottomUpPicture();
    // A width of 0 gives an empty image even when there is a buffer.
    EXPECT_TRUE(ScreenshotToRgba(pixels.get(), 0, 3).empty());
}

class SaveScreenshotPngTest : public testing::Test {
protected:
    // Local time is UTC, so the name follows from the clock.
    ScopedEnvironment timeZone{"TZ", "UTC"};
    // 2025-03-07 09:05:02 UTC.
    FakeClock clock{1000000000, 1741338302000};
    TempFolder root;

    std::unique_ptr<ScreenshotJob> Job(const std::string& folder) {
        // The C library takes up the changed TZ here; a local time conversion need not read the
        // variable again by itself.
        tzset();
        auto job = std::make_unique<ScreenshotJob>();
        job->pixels = BottomUpPicture();
        job->width = 2;
        job->height = 3;
        job->folder = folder;
        return job;
    }
};

TEST_F(SaveScreenshotPngTest, WritesAnRgbaPngWhoseFirstRowIsTheTopOfTheScreen) {
    std::string folder = root.File("shots");
    SaveScreenshotPng(Job(folder));

    std::vector<std::string> files = FilesIn(folder);
    ASSERT_EQ(files.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the tick count open.
    EXPECT_EQ(files[0].rfind("7_3_2025_9_5_2_", 0), 0u) << files[0];
    EXPECT_EQ(files[0].substr(files[0].size() - 4), ".png");

    std::vector<unsigned char> decoded;
    unsigned width = 0;
    unsigned height = 0;
    // Decoding to 8-bit RGBA gives the same layout as ScreenshotToRgba, so the two buffers can be
    // compared whole. A result of 0 means success.
    ASSERT_EQ(lodepng::decode(decoded, width, height, folder + "/" + files[0], LCT_RGBA, 8), 0u);
    EXPECT_EQ(width, 2u);
    EXPECT_EQ(height, 3u);
    auto pixels = BottomUpPicture();
    EXPECT_EQ(decoded, ScreenshotToRgba(pixels.get(), 2, 3));
    EXPECT_EQ(decoded[0], 20); // the buffer's last row, column 0
}

// No folder (no home to find the desktop in, or an empty "sspath") is the working folder, not the
// root of the file system.
TEST_F(SaveScreenshotPngTest, NoFolderIsTheWorkingFolder) {
    WorkingFolder inRoot(root.Path());
    SaveScreenshotPng(Job(""));
    std::vector<std::string> files = FilesIn(root.Path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].rfind("7_3_2025_9_5_2_", 0), 0u) << files[0];
}

TEST_F(SaveScreenshotPngTest, AfterMonthsOfUptimeTheTicksInTheNameStayPositive) {
    // Past 2^31 milliseconds (about 25 days) of the tick clock.
    constexpr uint32_t Uptime = 3000000000u;
    // The tick clock does not start at 0, so only the difference is added. Read as a signed 32-bit
    // number, 3000000000 would be -1294967296.
    clock.AdvanceMilliseconds(Uptime - static_cast<uint32_t>(KWindow::GetTicks()));
    ASSERT_EQ(static_cast<uint32_t>(KWindow::GetTicks()), Uptime);
    std::string folder = root.File("shots");
    SaveScreenshotPng(Job(folder));

    std::vector<std::string> files = FilesIn(folder);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].ends_with("_3000000000.png")) << files[0];
}

TEST_F(SaveScreenshotPngTest, MakesOneMissingFolderLevelButNotTwo) {
    // Both "deeper" and "deeper/shots" are missing, so the save fails without leaving a folder or
    // a stray file behind.
    SaveScreenshotPng(Job(root.File("deeper/shots")));
    EXPECT_FALSE(std::filesystem::exists(root.File("deeper")));
    EXPECT_TRUE(FilesIn(root.Path()).empty());
}

} // namespace
