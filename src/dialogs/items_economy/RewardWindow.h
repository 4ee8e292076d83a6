#pragma once
#include "protocol/EconomyRecords.h"

#include <string>
#include <vector>

// The reward list window. Its window comes with the dialog; until then it keeps the rewards it
// was opened with (at most 255, as one message gives them), its title and its text.
class RewardWindow {
public:
    // Copies into the room the window's lists and texts keep.
    void OpenWindow(const std::vector<LootReward>& list, const std::string& windowTitle, const std::string& windowText) {
        rewards = list;
        title = windowTitle;
        text = windowText;
        open = true;
    }

    std::vector<LootReward> rewards;
    std::string title;
    std::string text;
    bool open = false;
};
