#pragma once
#include "gui/GUIControl.h"

#include <functional>

class GUIButton;

// The pet window's four small buttons in a square of two rows: hide and loot above, the command
// and auto-spawn below. Loot and auto-spawn show their state in their icons and tooltips; every
// click calls its callback (nothing while unset). Only the buttons are drawn.
class PetActionsControl : public GUIControl {
public:
    static constexpr int ButtonSize = 20;
    static constexpr int ButtonStep = 22;
    static constexpr int HideIcon = 11922;
    static constexpr int LootOnIcon = 14265;
    static constexpr int LootOffIcon = 14464;
    static constexpr int CommandIcon = 14425;
    static constexpr int AutoSpawnOnIcon = 11926;
    static constexpr int AutoSpawnOffIcon = 11927;

    PetActionsControl();

    void SetLoot(bool on);
    void SetAutoSpawn(bool on);
    // Moves the control and its buttons so that its top-left corner is at (left, top).
    void MoveTo(int left, int top);

    std::function<void()> onHide;
    std::function<void()> onCommand;
    std::function<void()> onLoot;
    std::function<void()> onAutoSpawn;

    GUIButton* hideButton = nullptr;
    GUIButton* lootButton = nullptr;
    GUIButton* commandButton = nullptr;
    GUIButton* autoSpawnButton = nullptr;

private:
    GUIButton* AddButton(int left, int top, int icon, std::function<void()> PetActionsControl::*callback);
};
