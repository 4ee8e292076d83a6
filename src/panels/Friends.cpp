#include "panels/Friends.h"

#include <algorithm>

bool Friends::Contains(const std::string& name) const {
    return std::any_of(groups.begin(), groups.end(), [&](const std::vector<Entry>& group) {
        return std::any_of(group.begin(), group.end(), [&](const Entry& entry) { return entry.name == name; });
    });
}
