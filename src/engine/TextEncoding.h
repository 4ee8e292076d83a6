#pragma once
#include <string>

// Inside the client every string is 8-bit Latin-1; UTF-8 appears only at the edges
// (typed text, key names, the clipboard, web-service bodies).
std::string Latin1ToUtf8(const std::string& text);
// The Latin-1 byte of one UTF-8 encoded character from U+0020 to U+00FF, else 0.
unsigned char Utf8CharToLatin1(const std::string& character);
// Drops every character outside U+0020..U+00FF and every malformed sequence.
std::string Utf8ToLatin1(const std::string& text);
