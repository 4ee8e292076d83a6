#pragma once
#include "panels/SideWindow.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class Thing;

// One open container of the game screen: its title, the label of the container item, its title
// buttons and up to 100 item slots, of which the first `usedSlots` are shown. Its window comes
// with the side windows.
class Container : public SideWindow {
public:
    static constexpr int MaxSlots = 100;

    explicit Container(int index);
    ~Container() override;

    // The thing of a slot; null outside 0 to 99.
    Thing* SlotAt(int slot);
    // The window title and the container item's own label.
    void SetLabel(const std::string& name, const std::string& text);

    const int index;
    std::string title;
    std::string label;
    // Sprite drawn beside the title; 0 for none.
    uint32_t icon = 0;
    bool extraButton = false;
    bool lootButton = false;
    int usedSlots = 0;

private:
    std::array<std::unique_ptr<Thing>, MaxSlots> slots;
};
