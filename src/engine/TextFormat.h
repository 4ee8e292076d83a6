#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Numbers, times and strings turned into the texts the client shows. No state; the texts are
// the client's 8-bit strings, digits are ASCII and the decimal point is ".".

// Groups of three digits separated by single spaces: 1234567 gives "1 234 567".
std::string FormatThousands(int64_t value);
// FormatThousands over the whole unsigned range: amounts the server sends as u64.
std::string FormatThousandsUnsigned(uint64_t value);
// FormatThousands with the spaces replaced by the separator.
std::string FormatGrouped(int64_t value, char separator);
// FormatGrouped over the whole unsigned range.
std::string FormatGroupedUnsigned(uint64_t value, char separator);
// Two decimals, the integer digits grouped; ".00" is left out: 1234.5 gives "1 234.50".
std::string FormatDecimal2(double value);
// A short amount with a suffix k, m, b, t or q: 1500 gives "1.5k"; "$$$" from 10^18 on.
std::string FormatShortNumber(int64_t value);
// Days and hours, or hours and minutes, or minutes and seconds in words: "1 hour 1 minute".
std::string FormatDuration(int seconds);
// FormatDuration of the time from now until then: a time already past reads as no time, and one
// beyond FormatDuration's range (a server's time may lie anywhere) as the longest it takes.
std::string FormatDurationUntil(int64_t then, int64_t now);
// Whole hours ":" minutes "h", each at least two digits: "01:02h".
std::string FormatHoursMinutes(uint64_t seconds);
// "hh:mm:ss" from one hour on, else "mm:ss".
std::string FormatClock(uint64_t seconds);
// Minutes ' seconds " milliseconds: 83456 gives 1'23"456.
std::string FormatCountdown(uint64_t milliseconds);
// Local time as "%Y-%m-%d, %H:%M:%S"; empty for a time the system cannot convert.
std::string FormatDateTime(int64_t secondsSince1970);
std::string PadLeft(std::string text, unsigned width, char fill);
// Reads a base-10 int the way std::stoi does; the fallback when there are no digits or the
// number does not fit in 32 bits.
int ParseIntOr(const std::string& text, int fallback);
// Reads a base-10 int the way atoi does (leading blanks, an optional sign, the digits up to the
// first other character; 0 when there are none), saturated at the ends of the int range.
int ReadLeadingInt(const std::string& text);
// The pieces between the delimiters, empty pieces included. An empty delimiter splits nothing:
// the whole text is the one piece.
std::vector<std::string> Split(const std::string& text, const std::string& delimiter);
std::string JoinStrings(const std::vector<std::string>& parts, const std::string& separator);
// Without leading and trailing space, tab, LF, CR, form feed and vertical tab.
std::string Trim(std::string text);
// Occurrences of part in text, overlapping ones counted; an empty part counts length + 1.
size_t CountSubstring(const std::string& text, const std::string& part);
// Breaks the text into lines by word lengths; see the rules in the source.
std::string WrapByLength(const std::string& text, unsigned width);
