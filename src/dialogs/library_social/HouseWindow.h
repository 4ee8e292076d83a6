#pragma once
#include "protocol/EconomyRecords.h"
#include "protocol/RequestRecords.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GUICheckbox;
class GUIControl;
class GUIDialog;
class GUIGrid;
class GUISelect;
class GUITextbox;
class KWindow;

// The "House Management" window (GUI id 148) of a house's owner or a player with rights in it:
// who may enter and who is a sub owner, the tile permissions of each person, abandoning or
// transferring the house, and buying decorations. The server's house message replaces the data
// and opens the window; the lists are edited locally and sent whole by "Save & Close". Each list
// holds at most 255 entries, what one request can carry: "Add" takes no name past that. Main
// thread only.
class HouseWindow {
public:
    static constexpr int WindowId = 148;
    static constexpr int TabsId = 149;
    static constexpr int InviteTabId = 150;
    static constexpr int PermissionsTabId = 151;
    static constexpr int SaveId = 152;
    static constexpr int CancelId = 153;
    static constexpr int NameId = 154;
    static constexpr int AddId = 155;
    static constexpr int PeopleId = 156;
    static constexpr int RemoveId = 157;
    static constexpr int SubOwnerId = 158;
    static constexpr int CantEnterId = 159;
    static constexpr int DoorId = 160;
    static constexpr int EditPermissionsId = 161;
    static constexpr int OwnershipTabId = 218;
    static constexpr int AbandonCheckId = 219;
    static constexpr int AbandonId = 220;
    static constexpr int NewOwnerId = 221;
    static constexpr int PriceId = 222;
    static constexpr int TransferId = 223;
    static constexpr int DecorationsId = 262;
    static constexpr int BuyId = 263;
    static constexpr size_t MaxListEntries = 255;

    enum Tab { InviteTab = 1, PermissionsTab = 2, OwnershipTab = 3, DecorationTab = 4 };
    // The tile-permission bits.
    enum Bit { CantEnter = 1, OpenDoor = 2, EditPermissions = 4 };
    // Invite rights: 1 may add to the invite list, 2 may also make sub owners.
    enum InviteRights { MayInvite = 1, MayGrantSubOwner = 2 };

    struct Requests {
        std::function<void(const HouseSettings& settings)> save;
        std::function<void()> abandon;
        std::function<void(const std::string& newOwner, uint32_t price)> transfer;
        std::function<void(uint32_t decoration)> buy;
    };

    HouseWindow(KWindow& window, Requests requests);
    // Removes the window; the chat line gets the keyboard.
    ~HouseWindow();
    HouseWindow(const HouseWindow&) = delete;
    HouseWindow& operator=(const HouseWindow&) = delete;

    // Replaces the house and its lists whole (local edits are lost).
    void SetHouse(const HouseManagement& value);
    // Builds the window on the invite list unless it is open; an open one keeps its tab and the
    // enabled states of its check boxes.
    void OpenWindow();
    // Removes the window; the chat line gets the keyboard.
    void Close();
    // Shows the controls of the current tab and refreshes the list.
    void UpdateControls();
    void ShowTab(int tab);

    void AddPerson();
    void RemoveSelectedPerson();
    // Sets or clears a tile-permission bit of the selected person, then refreshes.
    void SetPermissionBit(int bit, bool on);
    void SetSubOwner(bool on);

    // Whether the window is there (or on its way out this frame).
    bool IsOpen() const;
    int GetTab() const { return tab; }
    const HouseManagement& GetHouse() const { return house; }

private:
    // The controls the window sets, kept from its building until its destruction: a house message
    // reaches each without a lookup.
    struct BuiltControls {
        GUIDialog* dialog = nullptr;
        GUITextbox* name = nullptr;
        GUISelect* people = nullptr;
        GUICheckbox* subOwner = nullptr;
        // Can't enter, door, edit permissions.
        std::array<GUICheckbox*, 3> permissionBoxes{};
        GUITextbox* newOwner = nullptr;
        GUITextbox* price = nullptr;
        GUIGrid* decorations = nullptr;
        // The name box, "Add", the people list and "Remove selected person".
        std::array<GUIControl*, 4> peopleControls{};
        // The abandon check box, "Abandon", the new owner and price boxes and "Transfer house".
        std::array<GUIControl*, 5> ownershipControls{};
        // The decorations and "Buy item".
        std::array<GUIControl*, 2> decorationControls{};
    };

    // The built controls while the window is in the interface, or nullptr.
    const BuiltControls* Built() const;
    void Draw();
    void AddTab(class GUITabgroup& tabs, int id, const char* title, int shown);
    class GUICheckbox* AddCheckbox(class GUIDialog& dialog, int id, const char* label, int y);
    void RefreshList();
    // Puts the check boxes of the selected person's entry into its state, without their actions.
    void UpdateCheckboxes();
    void Save();
    void Abandon();
    void Transfer();
    void Buy();
    bool HasSelection() const;
    // The selected row's text, or empty.
    std::string SelectedName() const;
    const HouseDecoration* SelectedDecoration() const;
    static void Show(GUIControl* control, bool shown);

    KWindow& window;
    Requests requests;
    HouseManagement house;
    int tab = InviteTab;
    BuiltControls built;
    // Cleared by the destructor: the window's destroy handler may run after this object is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
