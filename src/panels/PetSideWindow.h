#pragma once
#include "panels/SideWindow.h"
#include "panels/SlotSideWindow.h"

#include <functional>
#include <memory>

class Creature;
class EquipmentStore;
class GUIButton;
class GUIControl;
class ItemSlot;
class PetActionsControl;
class PlayerStatusProgressBar;
class PlayerStore;
class Protocol;

// The "Pet" side window: the player's pet as a small animated picture, its name and level in the
// title, its experience bar, the item in the pet's slot and four buttons of pet commands; without
// a pet, "No pet" and a "Pet Library" button. It reads the player store's pet record and the pet
// slot of the equipment store every frame and keeps no pet state of its own; every action leaves
// as one request.
class PetSideWindow : public SideWindow, public SlotSideWindow {
public:
    static constexpr int Height = 90;
    static constexpr int PetSlotKey = 16;
    static constexpr int PetSlotPlaceholder = 11928;
    static constexpr int SlotSize = 44;
    static constexpr int EditIcon = 13816;
    static constexpr int LibraryButtonWidth = 100;
    static constexpr int LibraryButtonHeight = 18;
    // The level from which the experience bar is no longer shown.
    static constexpr int MaxPetLevel = 50;
    // Pet commands: the command button, loot, auto-spawn, hide, a click on the picture.
    static constexpr int CommandButton = 1;
    static constexpr int CommandLoot = 2;
    static constexpr int CommandAutoSpawn = 3;
    static constexpr int CommandHide = 4;
    static constexpr int CommandPicture = 5;

    PetSideWindow(int windowId, PlayerStore& player, EquipmentStore& equipment);
    ~PetSideWindow() override;

    // The pet slot while the window is open and the player has a pet, whatever the key.
    std::optional<ItemSlotInfo> FindSlot(int key) const override;
    std::optional<ItemSlotInfo> SlotAt(int x, int y) const override;
    void InternalUpdate() override;

    PetActionsControl* GetActions() const { return actions; }
    GUIButton* GetLibraryButton() const { return libraryButton; }
    GUIButton* GetEditButton() const { return editButton; }
    GUIControl* GetPictureArea() const { return pictureArea; }
    PlayerStatusProgressBar* GetExperienceBar() const { return experienceBar; }
    ItemSlot* GetPetSlot() const { return petSlot; }

    // Where the requests go; none in tests without a connection.
    Protocol* protocol = nullptr;
    // The "Pet Library" button opens or closes the pet shop; the edit button opens the pet's edit
    // dialog with the pet's name. The game screen sets both.
    std::function<void()> onPetLibrary;
    std::function<void(const std::string& petName)> onEditPet;

protected:
    void InternalInitialize() override;
    void InternalRender() override;

private:
    bool HasNamedPet() const;
    void SendPetCommand(int command) const;

    PlayerStore& player;
    EquipmentStore& equipment;
    PetActionsControl* actions = nullptr;
    GUIButton* editButton = nullptr;
    GUIButton* libraryButton = nullptr;
    GUIControl* pictureArea = nullptr;
    PlayerStatusProgressBar* experienceBar = nullptr;
    ItemSlot* petSlot = nullptr;
    std::unique_ptr<Creature> preview;
};
