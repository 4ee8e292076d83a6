#include "panels/Party.h"

#include "gui/GUIDialog.h"

#include <algorithm>

bool Party::IsMember(const std::string& name) const {
    return std::any_of(members.begin(), members.end(), [&](const PartyMember& member) { return member.name == name; });
}

void Party::AddMember(const PartyMember& member) {
    auto same = std::find_if(members.begin(), members.end(),
                             [&](const PartyMember& held) { return held.name == member.name; });
    if (same != members.end())
        *same = member;
    else if (members.size() < MaxMembers)
        members.push_back(member);
}

void Party::SetShown(bool value) {
    shown = value;
    if (GUIDialog* window = GetDialog()) {
        if (value)
            window->flags &= ~GUIControlFlag::Hidden;
        else
            window->flags |= GUIControlFlag::Hidden;
    }
}
