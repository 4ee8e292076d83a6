/*
 * Captures standard error to check that a failure is logged as one line with the program's name,
 * and that an empty detail drops the colon and space before it as well.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

TEST(LogFailure, OneLineWithTheLibrarysTextWhenThereIsOne) {
    struct Case {
        const char* what;
        const char* detail;
        const char* line;
    } cases[] = {
        {"Couldn't create the renderer", "No available video device",
         "Talvrin: Couldn't create the renderer: No available video device\n"},
        {"Couldn't create a window.", "", "Talvrin: Couldn't create a window.\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        LogFailure(c.what, c.detail);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    }
}
