/*
 * Builds four icon buttons in a square and passes their clicks on to callbacks the owner sets.
 * SetLoot and SetAutoSpawn only change what is shown: a click does not switch the state itself, so
 * the owner has to report the new state back through them.
 */
#include "panels/PetActionsControl.h"

#include "gui/GUIButton.h"

namespace {

constexpr const char* HideTip = "Hide the pet.";
constexpr const char* LootOnTip = "The pet will pick up loot.";
constexpr const char* LootOffTip = "The pet will not pick up loot.";
constexpr const char* AutoSpawnOnTip = "The pet will spawn automatically when you log in.";
constexpr const char* AutoSpawnOffTip = "The pet will not spawn automatically.";

} // namespace

PetActionsControl::PetActionsControl() {
    // Two buttons of 20 at a step of 22 make a square of 42 with a gap of 2.
    SetSize(ButtonStep + ButtonSize, ButtonStep + ButtonSize);
    hideButton = AddButton(0, 0, HideIcon, &PetActionsControl::onHide);
    hideButton->SetTooltipText(HideTip);
    lootButton = AddButton(ButtonStep, 0, LootOffIcon, &PetActionsControl::onLoot);
    commandButton = AddButton(0, ButtonStep, CommandIcon, &PetActionsControl::onCommand);
    autoSpawnButton = AddButton(ButtonStep, ButtonStep, AutoSpawnOffIcon, &PetActionsControl::onAutoSpawn);
    // Gives these two buttons their first tooltips, so both calls need the buttons to exist
    // already.
    SetLoot(false);
    SetAutoSpawn(false);
}

// Takes a pointer to the callback member and not its value, because the callbacks are still unset
// during construction. The click reads the member at that moment and does nothing if it is empty.
GUIButton* PetActionsControl::AddButton(int left, int top, int icon,
                                        std::function<void()> PetActionsControl::*callback) {
    auto* button = new GUIButton;
    button->SetRect(x + left, y + top, ButtonSize, ButtonSize);
    button->SetIcon(icon);
    button->onClick = [this, callback](int, int) {
        if (this->*callback)
            (this->*callback)();
    };
    AddChild(button, true);
    return button;
}

void PetActionsControl::SetLoot(bool on) {
    lootButton->SetIcon(on ? LootOnIcon : LootOffIcon);
    lootButton->SetTooltipText(on ? LootOnTip : LootOffTip);
}

void PetActionsControl::SetAutoSpawn(bool on) {
    autoSpawnButton->SetIcon(on ? AutoSpawnOnIcon : AutoSpawnOffIcon);
    autoSpawnButton->SetTooltipText(on ? AutoSpawnOnTip : AutoSpawnOffTip);
}

void PetActionsControl::MoveTo(int left, int top) {
    // MoveBy takes a distance, so the target is turned into the offset from the present corner.
    MoveBy(left - x, top - y);
}
