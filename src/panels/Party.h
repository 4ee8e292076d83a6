#pragma once
#include "panels/SideWindow.h"

#include <algorithm>
#include <string>
#include <vector>

// The "Party" side window with the party's members; so far only their names, which the game
// field's menu asks about. The member rows and the server's party messages come with the side
// windows.
class Party : public SideWindow {
public:
    bool HasParty() const { return !members.empty(); }
    // The name is one of the members' (compared exactly).
    bool IsMember(const std::string& name) const {
        return std::find(members.begin(), members.end(), name) != members.end();
    }

    std::vector<std::string> members;
};
