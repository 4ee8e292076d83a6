/*
 * Checks the text helpers by tables of inputs and expected strings: numbers, durations, clock
 * times and dates, then parsing, splitting, counting and wrapping. The tables lean towards the
 * limits of the integer types and towards values where rounding changes the number of digits. Only
 * the date test touches shared state, the process's time zone, and it has to bring that up to date
 * again at its end.
 */
#include "engine/TextFormat.h"

#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>

TEST(TextFormat, ThousandsAndGrouped) {
    // The sign is not counted as a digit, so -100 gets no separator. INT64_MIN has no positive
    // counterpart in int64_t, so it cannot simply be negated first.
    struct Case {
        int64_t value;
        std::string spaced, commas;
    } cases[] = {
        {1234567, "1 234 567", "1,234,567"},
        {-1000, "-1 000", "-1,000"},
        {999, "999", "999"},
        {-100, "-100", "-100"},
        {1000, "1 000", "1,000"},
        {-1234567, "-1 234 567", "-1,234,567"},
        {0, "0", "0"},
        {-1234, "-1 234", "-1,234"},
        {INT64_MIN, "-9 223 372 036 854 775 808", "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatThousands(c.value), c.spaced) << c.value;
        EXPECT_EQ(FormatGrouped(c.value, ','), c.commas) << c.value;
        EXPECT_EQ(FormatGrouped(c.value, ' '), c.spaced) << c.value;
    }
    EXPECT_EQ(FormatGroupedUnsigned(UINT64_MAX, ','), "18,446,744,073,709,551,615");
}

TEST(TextFormat, Decimal2) {
    // Whether decimals are shown is decided after rounding: 999.999 becomes 1000.00 and is shown
    // as "1 000". A small negative value keeps its sign and gives "-0".
    struct Case {
        double value;
        std::string text;
    } cases[] = {
        {1234.5, "1 234.50"}, {1234, "1 234"}, {0.5, "0.50"}, {999.999, "1 000"},     {-1234.5, "-1 234.50"},
        {-0.001, "-0"},       {0, "0"},        {5.5, "5.50"}, {1000000, "1 000 000"}, {123.45, "123.45"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDecimal2(c.value), c.text) << c.value;
}

TEST(TextFormat, ShortNumber) {
    // The unit is chosen before rounding, so 999999 is 999.999 thousands and becomes "1000k"
    // rather than "1m". One decimal is kept unless it is zero: 1049 gives "1k" and 1050 gives
    // "1.1k". Negative values count as 0, and from 10^18 on the text is "$$$".
    struct Case {
        int64_t value;
        std::string text;
    } cases[] = {
        {1000, "1k"},
        {1049, "1k"},
        {1050, "1.1k"},
        {1500, "1.5k"},
        {9999, "10k"},
        {999999, "1000k"},
        {1000000, "1m"},
        {1234567, "1.2m"},
        {1000000000, "1b"},
        {1000000000000, "1t"},
        {1000000000000000, "1q"},
        {1000000000000000000, "$$$"},
        {INT64_MAX, "$$$"},
        {999, "999"},
        {99950, "100k"},
        {999499, "999.5k"},
        {0, "0"},
        {-5, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatShortNumber(c.value), c.text) << c.value;
}

TEST(TextFormat, Duration) {
    // Shows the largest unit and the one just below it. 86461 is 1 day, 0 hours, 1 minute and 1
    // second: the zero hours are left out and the minute does not take their place.
    struct Case {
        int seconds;
        std::string text;
    } cases[] = {
        {61, "1 minute 1 second"},
        {3661, "1 hour 1 minute"},
        {90000, "1 day 1 hour"},
        {7322, "2 hours 2 minutes"},
        {0, ""},
        {-5, ""},
        {60, "1 minute"},
        {3600, "1 hour"},
        {86400, "1 day"},
        {172800, "2 days"},
        {1, "1 second"},
        {INT_MIN, ""},
        {86461, "1 day"},
        {2, "2 seconds"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDuration(c.seconds), c.text) << c.seconds;
}

TEST(TextFormat, TheTimeUntilAServersMomentStaysInTheDurationsRange) {
    constexpr int64_t Now = 1'800'000'000;
    // The difference is held to INT_MAX seconds: 2147483647 is 24855 days and 11647 seconds, which
    // is 3 hours and a rest. INT64_MAX less INT64_MIN does not fit an int64_t, so the limit has to
    // apply without a plain subtraction. A moment already past gives an empty text.
    struct Case {
        int64_t then;
        int64_t now;
        std::string text;
    } cases[] = {
        {Now + 3661, Now, "1 hour 1 minute"},
        {Now, Now, ""},
        {Now - 90, Now, ""},
        {Now + INT_MAX, Now, "24855 days 3 hours"},
        {UINT32_MAX, Now, "24855 days 3 hours"},
        {INT64_MAX, INT64_MIN, "24855 days 3 hours"},
        {INT64_MIN, INT64_MAX, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDurationUntil(c.then, c.now), c.text) << c.then << " from " << c.now;
}

TEST(TextFormat, ClockLikeTimes) {
    EXPECT_EQ(FormatHoursMinutes(3725), "01:02h");
    EXPECT_EQ(FormatHoursMinutes(59), "00:00h");
    // Hours run on past 99 instead of turning into days.
    EXPECT_EQ(FormatHoursMinutes(360000), "100:00h");
    EXPECT_EQ(FormatClock(59), "00:59");
    EXPECT_EQ(FormatClock(3661), "01:01:01");
    EXPECT_EQ(FormatClock(45296), "12:34:56");
    // Takes milliseconds: 83456 is 1 minute, 23 seconds and 456 thousandths. Minutes are not
    // carried into hours.
    EXPECT_EQ(FormatCountdown(83456), "1'23\"456");
    EXPECT_EQ(FormatCountdown(5000), "0'05\"000");
    EXPECT_EQ(FormatCountdown(3600000), "60'00\"000");
}

TEST(TextFormat, DateTimeIsLocalTime) {
    {
        ScopedEnvironment zone("TZ", "UTC");
        // The C library reads TZ again on tzset, so each change of the variable needs this call
        // before a date is formatted.
        tzset();
        EXPECT_EQ(FormatDateTime(0), "1970-01-01, 00:00:00");
        EXPECT_EQ(FormatDateTime(1700000000), "2023-11-14, 22:13:20");
        // In the POSIX form the sign is reversed: CET-1 lies one hour ahead of UTC.
        ScopedEnvironment berlin("TZ", "CET-1");
        tzset();
        EXPECT_EQ(FormatDateTime(0), "1970-01-01, 01:00:00");
        // The year of this moment is too large for the calendar conversion, and the result is
        // empty.
        EXPECT_EQ(FormatDateTime(INT64_MAX), "");
    }
    // Has to come after the block, when both overrides have ended, so that later tests do not run
    // with this zone.
    tzset();
}

TEST(TextFormat, PadLeftAndTrim) {
    EXPECT_EQ(PadLeft("7", 3, '0'), "007");
    // A text that is already longer than the width is not cut.
    EXPECT_EQ(PadLeft("1234", 3, '0'), "1234");
    EXPECT_EQ(PadLeft("", 2, ' '), "  ");
    EXPECT_EQ(Trim(" \t\r\n\f\v"), "");
    EXPECT_EQ(Trim("\t a  b \n"), "a  b");
    EXPECT_EQ(Trim("x"), "x");
}

TEST(TextFormat, ParseIntOr) {
    // Reads blanks, a sign and digits, and ignores what follows, so "0x10" stops at the x with 0.
    // Without a digit right after the sign, or with a number outside int, the fallback is
    // returned.
    struct Case {
        std::string text;
        int value;
    } cases[] = {
        {" 42", 42},
        {"42abc", 42},
        {"0x10", 0},
        {"", -1},
        {"-", -1},
        {"abc", -1},
        {"2147483648", -1},
        {"-2147483648", INT_MIN},
        {"2147483647", INT_MAX},
        {"+7", 7},
        {"\n\t-13 ", -13},
        {"- 5", -1},
        {"99999999999999999999999", -1},
        {"-2147483649", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseIntOr(c.text, -1), c.value) << c.text;
}

TEST(TextFormat, ReadLeadingIntSaturates) {
    // Reads as ParseIntOr does, but a number out of range stops at the nearest int limit, and a
    // text without a number gives 0.
    struct Case {
        std::string text;
        int value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"- 5", 0},
        {" \t-13x", -13},
        {"+7;", 7},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999", INT_MAX},
        {"-99999999999999999999999", INT_MIN},
        {" 7 days", 7},
        {"99999999999999999999999 gold", INT_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadLeadingInt(c.text), c.value) << c.text;
}

TEST(TextFormat, SplitAndJoin) {
    using Pieces = std::vector<std::string>;
    // Empty pieces are kept, so n delimiters give n + 1 pieces and joining them restores the text.
    // An empty delimiter splits nothing.
    struct Case {
        std::string text, delimiter;
        Pieces pieces;
    } cases[] = {
        {"", "|", {""}},
        {"a|", "|", {"a", ""}},
        {"a||b", "|", {"a", "", "b"}},
        {"1|2|3|4|", "|", {"1", "2", "3", "4", ""}},
        {"a--b-c", "--", {"a", "b-c"}},
        {"abc", "", {"abc"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Split(c.text, c.delimiter), c.pieces) << c.text;
        if (!c.delimiter.empty()) {
            EXPECT_EQ(JoinStrings(c.pieces, c.delimiter), c.text);
        }
    }
    EXPECT_EQ(JoinStrings({}, ","), "");
    EXPECT_EQ(JoinStrings({"only"}, ","), "only");
}

TEST(TextFormat, CountSubstring) {
    // Matches may overlap: "aa" is found at 0, 1 and 2.
    EXPECT_EQ(CountSubstring("aaaa", "aa"), 3u);
    EXPECT_EQ(CountSubstring("one\ntwo\nthree", "\n"), 2u);
    // An empty needle matches before each character and once at the end, 3 + 1 times.
    EXPECT_EQ(CountSubstring("abc", ""), 4u);
    EXPECT_EQ(CountSubstring("", "a"), 0u);
}

TEST(TextFormat, WrapByLength) {
    // A text shorter than the width comes back as it is; otherwise each word gets a blank after
    // it. A break goes before a word when the letters counted so far plus its own reach the width.
    // Blanks are not counted, nor is the word right after a break: at width 8, 4 + 4 breaks before
    // "bbbb", "cccc" then starts from 0 and stays, and "dddd" breaks again.
    struct Case {
        std::string text;
        unsigned width;
        std::string wrapped;
    } cases[] = {
        {"aaaa bbbb cccc dddd", 8, "aaaa \nbbbb cccc \ndddd "},
        {"short", 70, "short"},
        {"abc", 3, "\nabc "},
        {"ab cd", 5, "ab cd "},
        {"", 0, "\n "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapByLength(c.text, c.width), c.wrapped) << c.text;
}
