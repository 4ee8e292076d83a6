/*
 * Checks how a loaded graphics file's version number is classed as missing, out of date or usable,
 * with one test run per table row.
 */
#include "app/GraphicsFileState.h"

#include <gtest/gtest.h>

namespace {

struct VersionCase {
    uint32_t version;
    GraphicsFileState expected;
};

class GraphicsFileStateTest : public testing::TestWithParam<VersionCase> {};

TEST_P(GraphicsFileStateTest, ClassifiesTheLoadedVersion) {
    EXPECT_EQ(CheckGraphicsFile(GetParam().version), GetParam().expected);
}

// The rows sit on both sides of each boundary: 1755129599 is the last version out of date and
// 1755129600 the first usable one. At the top, 0x7fffffff is still usable, while 0x80000000 reads
// as -2147483648 and falls below the minimum.
INSTANTIATE_TEST_SUITE_P(Versions, GraphicsFileStateTest,
                         testing::Values(VersionCase{0, GraphicsFileState::Missing},
                                         // A file that is no graphics file loads as version 1.
                                         VersionCase{1, GraphicsFileState::OutOfDate},
                                         VersionCase{1755129599, GraphicsFileState::OutOfDate},
                                         VersionCase{1755129600, GraphicsFileState::Usable},
                                         VersionCase{0x7fffffff, GraphicsFileState::Usable},
                                         // Above the signed range the version reads negative.
                                         VersionCase{0x80000000u, GraphicsFileState::OutOfDate},
                                         VersionCase{0xffffffffu, GraphicsFileState::OutOfDate}));

} // namespace
