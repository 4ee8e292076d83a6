#pragma once
#include "protocol/EconomyRecords.h"

#include <string>
#include <vector>

// The reward list window. Its window comes with the dialog; until then it keeps the rewards it
// was opened with (at most 255, as one message gives them), its title and its text.
class RewardWindow {
public:
    void OpenWindow(std::vector<LootReward> list, std::string windowTitle, std::string windowText) {
        rewards = std::move(list);
        title = std::move(windowTitle);
        text = std::move(windowText);
        open = true;
    }

    std::vector<LootReward> rewards;
    std::string title;
    std::string text;
    bool open = false;
};
