/*
 * Small text helpers that work on plain bytes, with an empty search text handled apart because
 * find would match it at every position.
 */
#include "gui/StringFunctions.h"

std::string ToLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty())
        return;
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Skips the inserted text, since replacing "a" with "aa" would otherwise find its own
        // output forever.
        pos += to.size();
    }
}

std::list<std::string> SplitToList(const std::string& text, const std::string& delimiter) {
    std::list<std::string> pieces;
    if (delimiter.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    size_t found;
    while ((found = text.find(delimiter, start)) != std::string::npos) {
        pieces.push_back(text.substr(start, found - start));
        start = found + delimiter.size();
    }
    // The rest always counts as a piece: "a,,b," split at "," gives "a", "", "b" and "", and an
    // empty text gives one empty piece.
    pieces.push_back(text.substr(start));
    return pieces;
}
