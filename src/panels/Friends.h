#pragma once
#include "panels/SideWindow.h"

#include <array>
#include <string>
#include <vector>

// The "People" side window with allies, foes and guild members; so far only its three lists,
// which the game field's menu asks about. Its rows, tabs and the server's entries come with the
// side windows.
class Friends : public SideWindow {
public:
    using SideWindow::SideWindow;

    struct Entry {
        bool online = false;
        std::string name;
    };
    // Allies, foes, guild.
    static constexpr int Groups = 3;

    // Any of the three lists holds the name (compared exactly).
    bool Contains(const std::string& name) const;

    std::array<std::vector<Entry>, Groups> groups;
};
