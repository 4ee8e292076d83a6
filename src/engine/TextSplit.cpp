#include "engine/TextSplit.h"

std::vector<std::string> SplitString(std::string text, const std::string& delimiter) {
    std::vector<std::string> pieces;
    if (!delimiter.empty()) {
        size_t start = 0, found;
        while ((found = text.find(delimiter, start)) != std::string::npos) {
            if (found > start)
                pieces.push_back(text.substr(start, found - start));
            start = found + delimiter.size();
        }
        text.erase(0, start);
    }
    if (!text.empty())
        pieces.push_back(std::move(text));
    return pieces;
}
