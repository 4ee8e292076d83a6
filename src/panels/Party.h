#pragma once
#include "panels/SideWindow.h"
#include "protocol/PartyRecords.h"

#include <string>
#include <vector>

// The "Party" side window with the party's members and its experience sharing, as the server's
// party message leaves them; the game field's menu asks about the members. Its rows and bars
// come with the side windows.
//
// Bounds: at most MaxMembers members; more are dropped.
class Party : public SideWindow {
public:
    using SideWindow::SideWindow;
    static constexpr size_t MaxMembers = 255;

    bool HasParty() const { return !members.empty(); }
    // The name is one of the members' (compared exactly).
    bool IsMember(const std::string& name) const;
    void Clear() { members.clear(); }
    // Updates the member of the same name, else appends it.
    void AddMember(const PartyMember& member);
    void SetSharing(const PartySharing& value) { sharing = value; }
    // The window's dialog, when built, is shown or hidden with the party.
    void SetShown(bool value);

    std::vector<PartyMember> members;
    PartySharing sharing;
    bool shown = false;
};
