/*
 * Cuts a text with Split and moves the non-empty pieces on, so "a,,b" cut at "," gives a and b.
 */
#include "engine/TextSplit.h"

#include "engine/TextFormat.h"

std::vector<std::string> SplitString(std::string text, const std::string& delimiter) {
    std::vector<std::string> pieces;
    for (std::string& piece : Split(text, delimiter))
        if (!piece.empty())
            pieces.push_back(std::move(piece));
    return pieces;
}
