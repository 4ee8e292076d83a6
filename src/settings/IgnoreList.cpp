/*
 * Names live in one vector, and Add is the single gate into it: FromText feeds its pieces through
 * Add too, so a loaded list keeps the same rule as one built name by name. Remove matches exact
 * bytes while IsIgnored folds ASCII case, so "Bob" and "bob" can both be held and are removed
 * separately.
 */
#include "settings/IgnoreList.h"

#include <algorithm>

namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool Storable(const std::string& name) {
    return !name.empty() && name.find_first_of(std::string{IgnoreList::Separator, '\r', '\n'}) == std::string::npos;
}

} // namespace

IgnoreList IgnoreList::FromText(const std::string& text) {
    IgnoreList list;
    size_t start = 0;
    // A text that is empty or ends in the separator yields one last empty piece at start == size;
    // Add refuses it, like the gap in "a||b".
    while (start <= text.size()) {
        size_t end = text.find(Separator, start);
        if (end == std::string::npos)
            end = text.size();
        list.Add(text.substr(start, end - start));
        start = end + 1;
    }
    return list;
}

std::string IgnoreList::ToText() const {
    std::string text;
    for (const std::string& name : names)
        text += name + Separator;
    return text;
}

bool IgnoreList::Add(const std::string& name) {
    if (!Storable(name))
        return false;
    names.push_back(name);
    return true;
}

bool IgnoreList::Remove(const std::string& name) {
    auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end())
        return false;
    names.erase(found);
    return true;
}

bool IgnoreList::IsIgnored(const std::string& name) const {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& held) { return EqualIgnoringAsciiCase(held, name); });
}
