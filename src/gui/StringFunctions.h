#pragma once
#include <list>
#include <string>

// A copy with A to Z lowered and every other byte kept, whatever the C locale says: the
// client's Latin-1 letters above 0x7f stay as they are, as they do in the default locale.
std::string ToLower(std::string text);
// Replaces every occurrence of from, searching on after each inserted text; nothing when
// from is empty.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to);
// The pieces between occurrences of delimiter, empty pieces included; an empty delimiter
// gives the whole text as the one piece.
std::list<std::string> SplitToList(const std::string& text, const std::string& delimiter);
