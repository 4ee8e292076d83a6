/*
 * Turns numbers and times into text and takes strings apart or joins them. The grouping formatters
 * share GroupDigits, which works on finished decimal text, so signed, unsigned and two-decimal
 * values are grouped alike; a different separator is put in afterwards. The time formatters split
 * a count by division and remainder. ParseIntOr and ReadLeadingInt share one scan and differ in
 * how they treat missing digits and numbers outside the int range.
 */
#include "engine/TextFormat.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// Spaces between groups of three digits of the integer text, counted from its end; a leading
// "-" stays in front.
std::string GroupDigits(const std::string& digits) {
    size_t negative = !digits.empty() && digits[0] == '-' ? 1 : 0;
    std::string grouped = digits.substr(0, negative);
    size_t count = digits.size() - negative;
    for (size_t i = 0; i < count; ++i) {
        // A space goes in wherever a multiple of three digits is left: for "-1234567" count is 7,
        // so spaces come before digits 1 and 4, giving "-1 234 567". The check on i keeps "123"
        // from starting with a space.
        if (i > 0 && (count - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[negative + i];
    }
    return grouped;
}

// Formats twice: the first call only measures, the second writes. The buffer has one byte more for
// the terminator snprintf writes, and the resize takes it off again. A format error or an empty
// result gives an empty string.
std::string Printf(const char* format, auto... values) {
    int size = std::snprintf(nullptr, 0, format, values...);
    if (size <= 0)
        return {};
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, values...);
    text.resize(static_cast<size_t>(size));
    return text;
}

// Leaves a space after the unit so that units can follow one another; FormatDuration removes the
// last one.
void AppendUnit(std::string& out, long long count, const char* unit) {
    out += std::to_string(count) + " " + unit;
    if (count != 1)
        out += "s";
    out += " ";
}

bool IsBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

std::string FormatThousands(int64_t value) {
    return GroupDigits(std::to_string(value));
}

std::string FormatThousandsUnsigned(uint64_t value) {
    return GroupDigits(std::to_string(value));
}

std::string FormatGrouped(int64_t value, char separator) {
    std::string text = FormatThousands(value);
    std::replace(text.begin(), text.end(), ' ', separator);
    return text;
}

std::string FormatGroupedUnsigned(uint64_t value, char separator) {
    std::string text = FormatThousandsUnsigned(value);
    std::replace(text.begin(), text.end(), ' ', separator);
    return text;
}

std::string FormatDecimal2(double value) {
    std::string text = Printf("%.2f", value);
    size_t point = text.find('.');
    // Infinity and NaN print without a point and are returned as they are.
    if (point == std::string::npos)
        return text;
    text = GroupDigits(text.substr(0, point)) + text.substr(point);
    // Tested on the rounded text, so 2.999 becomes "3.00" and then "3".
    if (text.size() >= 3 && text.compare(text.size() - 3, 3, ".00") == 0)
        text.resize(text.size() - 3);
    return text;
}

std::string FormatShortNumber(int64_t value) {
    if (value <= 0)
        return "0";
    if (value < 1000)
        return std::to_string(value);
    double d = static_cast<double>(value);
    int i = 0;
    while (d >= 1000) {
        if (i == 6)
            return "$$$";
        d /= 1000;
        ++i;
    }
    // The suffix table ends at index 5, so six divisions must leave before the lookup. 10^15 takes
    // five and gets "q"; 10^18 takes six.
    if (i == 6)
        return "$$$";
    double r = std::round(d * 10) / 10;
    std::string number;
    if (std::fabs(r - std::floor(r)) < 0.1) {
        number = std::to_string(static_cast<int>(r));
    } else {
        number = Printf("%f", r);
        number.resize(number.find('.') + 2);
    }
    static const char* const suffixes[] = {"", "k", "m", "b", "t", "q"};
    return number + suffixes[i];
}

// Minutes show only below one day and seconds only below one hour, so at most two units appear:
// 90061 seconds give "1 day 1 hour". Zero or a negative count passes none of the tests and gives
// an empty text.
std::string FormatDuration(int s) {
    long long seconds = s % 60;
    long long minutes = (s / 60) % 60;
    long long hours = (s / 3600) % 24;
    long long days = s / 86400;
    std::string out;
    if (days > 0)
        AppendUnit(out, days, "day");
    if (hours > 0)
        AppendUnit(out, hours, "hour");
    if (days == 0) {
        if (minutes > 0)
            AppendUnit(out, minutes, "minute");
        if (hours == 0 && seconds > 0)
            AppendUnit(out, seconds, "second");
    }
    if (!out.empty())
        out.pop_back();
    return out;
}

std::string FormatDurationUntil(int64_t then, int64_t now) {
    if (then <= now)
        return FormatDuration(0);
    // Unsigned, as the difference of two far apart times overflows a signed one.
    uint64_t seconds = static_cast<uint64_t>(then) - static_cast<uint64_t>(now);
    // Capped before the cast, as a larger count could turn negative in an int and then read as no
    // time.
    return FormatDuration(static_cast<int>(std::min<uint64_t>(seconds, INT_MAX)));
}

// Hours do not wrap at a day: 90000 seconds give "25:00h".
std::string FormatHoursMinutes(uint64_t seconds) {
    return Printf("%02llu:%02lluh", static_cast<unsigned long long>(seconds / 3600),
                  static_cast<unsigned long long>(seconds % 3600 / 60));
}

std::string FormatClock(uint64_t seconds) {
    auto hours = static_cast<unsigned long long>(seconds / 3600);
    auto minutes = static_cast<unsigned long long>(seconds % 3600 / 60);
    auto rest = static_cast<unsigned long long>(seconds % 60);
    if (hours > 0)
        return Printf("%02llu:%02llu:%02llu", hours, minutes, rest);
    return Printf("%02llu:%02llu", minutes, rest);
}

std::string FormatCountdown(uint64_t milliseconds) {
    return Printf("%llu'%02llu\"%03llu", static_cast<unsigned long long>(milliseconds / 60000),
                  static_cast<unsigned long long>(milliseconds / 1000 % 60),
                  static_cast<unsigned long long>(milliseconds % 1000));
}

std::string FormatDateTime(int64_t secondsSince1970) {
    std::time_t time = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    // Writes into the caller's own tm, where plain localtime would use a buffer shared by the
    // whole process.
    if (!localtime_r(&time, &local))
        return {};
    char text[64];
    size_t size = std::strftime(text, sizeof text, "%Y-%m-%d, %H:%M:%S", &local);
    return std::string(text, size);
}

std::string PadLeft(std::string text, unsigned width, char fill) {
    if (text.size() < width)
        text.insert(0, width - text.size(), fill);
    return text;
}

namespace {

// Leading blanks, an optional sign and the digits up to the first other character. The magnitude
// stops growing two past the int range, so that every value outside it stays outside it.
struct LeadingInt {
    long long value = 0;
    bool hasDigits = false;
};

LeadingInt ScanLeadingInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    size_t firstDigit = i;
    long long value = 0;
    // The cap is 2147483649, whose negative is one below INT_MIN, so a capped number is out of
    // range with either sign. It also keeps a long run of digits from overflowing the long long.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 2);
    return {negative ? -value : value, i > firstDigit};
}

} // namespace

// Text after the digits is ignored, so "12abc" reads as 12; a number outside the int range is
// refused here, where ReadLeadingInt clamps it.
int ParseIntOr(const std::string& text, int fallback) {
    LeadingInt read = ScanLeadingInt(text);
    if (!read.hasDigits || read.value > INT_MAX || read.value < INT_MIN)
        return fallback;
    return static_cast<int>(read.value);
}

int ReadLeadingInt(const std::string& text) {
    return static_cast<int>(std::clamp<long long>(ScanLeadingInt(text).value, INT_MIN, INT_MAX));
}

std::vector<std::string> Split(const std::string& text, const std::string& delimiter) {
    // An empty delimiter is found at start again and again without moving it, so the loop below
    // would not end.
    if (delimiter.empty())
        return {text};
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + delimiter.size();
    }
    // What follows the last delimiter is a piece even when empty: "a,,b," split at "," gives "a",
    // "", "b" and "".
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string JoinStrings(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += separator;
        out += parts[i];
    }
    return out;
}

std::string Trim(std::string text) {
    size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    size_t begin = 0;
    // Stops at end, so a text of blanks alone gives an empty string.
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    return text.substr(begin, end - begin);
}

size_t CountSubstring(const std::string& text, const std::string& part) {
    size_t count = 0;
    // Searching on from the next byte, not past the match, counts overlaps: "aa" occurs twice in
    // "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Words are counted into a line until the count reaches the width; the word that reaches it
// starts a new line and is not counted towards it. The result ends with a space.
std::string WrapByLength(const std::string& text, unsigned width) {
    if (width > text.size())
        return text;
    std::string out;
    size_t count = 0;
    for (const std::string& word : Split(text, " ")) {
        // Spaces are not counted. With width 4, "aa bb cc" becomes "aa \nbb cc ": "bb" brings the
        // count to 4, breaks the line and resets the count, and "cc" then counts 2.
        count += word.size();
        if (count >= width) {
            out += "\n";
            count = 0;
        }
        out += word + " ";
    }
    return out;
}
