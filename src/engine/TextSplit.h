#pragma once
#include <string>
#include <vector>

// The non-empty pieces of the text between occurrences of the delimiter, in order. An empty
// delimiter cuts nothing: the whole text is the one piece.
std::vector<std::string> SplitString(std::string text, const std::string& delimiter);
