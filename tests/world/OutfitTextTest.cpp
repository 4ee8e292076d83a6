/*
 * Checks the semicolon-separated text form of an outfit in both directions. A table of cases runs
 * through ParseOutfitText, each starting from the same filled outfit, so a refused text shows as
 * no change at all. A last test formats an outfit and parses the result back.
 */
#include "world/Outfit.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

using namespace std::string_literals;

namespace {

// The mask is not zero, so a case that expects 0 proves that parsing cleared it.
const Outfit Before{4780, 1, 2, 3, 4, 5, 6, 7, 8, 0xF0};

struct TextCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    // A std::string rather than a char pointer, since one case contains a zero byte that would end
    // a C string.
    std::string text;
    Outfit expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class OutfitText : public testing::TestWithParam<TextCase> {};

} // namespace

TEST_P(OutfitText, ParsesOrLeavesTheOutfit) {
    Outfit outfit = Before;
    ParseOutfitText(outfit, GetParam().text);
    EXPECT_EQ(outfit, GetParam().expected);
}

// Nine non-empty pieces are the minimum; up to eight more are flags for bits 0 to 7, set when
// above zero. In "-3;x;+2" only the third flag counts, giving 0b100.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutfitText,
    testing::Values(
        TextCase{"NinePiecesClearTheMask", "10;0;0;1;2;3;4;5;6", {10, 0, 0, 1, 2, 3, 4, 5, 6, 0}},
        TextCase{"FlagsAboveZeroSetTheirBits", "1;2;3;4;5;6;7;8;9;1;0;5", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0b101}},
        TextCase{"EightFlagsAndExtraPiecesIgnored",
                 "1;2;3;4;5;6;7;8;9;1;1;1;1;1;1;1;1;1;1",
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 0xFF}},
        TextCase{"NegativeAndTextFlagsSetNothing",
                 "1;2;3;4;5;6;7;8;9;-3;x;+2",
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 0b100}},
        TextCase{"EmptyText", "", Before}, TextCase{"ThreePieces", "1;2;3", Before},
        TextCase{"EightPieces", "1;2;3;4;5;6;7;8", Before},
        // Empty pieces are dropped by the split, so these are eight pieces.
        TextCase{"EmptyPiecesDoNotCount", "1;2;3;;4;5;6;7;8;", Before},
        TextCase{"OnlySeparators", ";;;;;;;;;;;;", Before},
        TextCase{
            "NonNumbersReadAsZero", "abc;x1;;--5;+;7q;  9; \t-4z;1e9;0x10", {0, 0, 0, 0, 7, 9, -4, 1, 0, 0}},
        TextCase{"HugeNumbersSaturate",
                 "99999999999999999999999;-99999999999999999999;2147483648;-2147483649;255;256;"
                 "4294967296;1;1;99999999999999999999",
                 {INT_MAX, INT_MIN, INT_MAX, INT_MIN, 255, 256, INT_MAX, 1, 1, 0b1}},
        TextCase{"BinaryBytes", "\xff\x01;\0;3;4;5;6;7;8;9"s, {0, 0, 3, 4, 5, 6, 7, 8, 9, 0}}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// Bits 0, 1 and 7 are set, so the flags read 1;1;0;0;0;0;0;1, lowest bit first.
TEST(OutfitTextForm, FormatsEveryFieldAndEightFlagsThatParseBack) {
    Outfit outfit{14561, 0, 0, 132, 79, 3, 94, 0, 255, 0b10000011};
    std::string text = FormatOutfitText(outfit);
    EXPECT_EQ(text, "14561;0;0;132;79;3;94;0;255;1;1;0;0;0;0;0;1");
    Outfit parsed;
    ParseOutfitText(parsed, text);
    EXPECT_EQ(parsed, outfit);
}
