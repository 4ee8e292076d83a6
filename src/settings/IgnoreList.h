#pragma once
#include <string>
#include <vector>

// The player's own list of names whose chat and party invitations the client hides; the server
// knows nothing of it. Stored as one text, every name followed by a "|" ("a|b|c|").
//
// Names are kept in the order loaded or added; duplicates are kept. A name that is empty or
// holds the separator, CR or LF is never taken: it could not be read back as the one name it was.
class IgnoreList {
public:
    static constexpr char Separator = '|';

    // The non-empty pieces of the stored text, in order.
    static IgnoreList FromText(const std::string& text);
    // Every name followed by one separator; empty for no names.
    std::string ToText() const;

    // False, changing nothing, for a name the stored text could not hold.
    bool Add(const std::string& name);
    // Removes the first name equal to this one (case-sensitive); false when none is.
    bool Remove(const std::string& name);
    // A name of the list equals it with ASCII letters compared regardless of case.
    bool IsIgnored(const std::string& name) const;

    const std::vector<std::string>& GetNames() const { return names; }

private:
    std::vector<std::string> names;
};
