#pragma once
#include "protocol/ActionRecord.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GUICheckbox;
class GUISelect;
class HotkeyStore;
class KWindow;

// What a slot can do besides casting a spell: stay empty, loot, or use an item type. The type is
// a hotkey entry's type.
struct GeneralAction {
    int32_t id = 0;
    int32_t type = 0;
    std::string name;
    std::string description;

    bool operator==(const GeneralAction&) const = default;
};

// The "Select Action" window, which chooses what one action-bar slot does: a general action, a
// support spell or an offensive spell, with a target name and the aim-with-cursor flag. The
// object also keeps the character's spells as the server's action list left them; the action bar
// looks them up here. The lists outlive the window; the window is built when the server's answer
// to "Edit slot" comes and writes the choice into the hotkey store. Main thread only.
//
// Bounds: at most MaxActions spells in each list and MaxGeneralActions general actions (items
// dropped on the window add to them); more are dropped.
class ActionWindow {
public:
    static constexpr int WindowId = 138;
    static constexpr int ListId = 134;
    static constexpr int TabsId = 135;
    static constexpr int GeneralTabId = 334;
    static constexpr int SupportTabId = 136;
    static constexpr int OffensiveTabId = 137;
    static constexpr int TargetId = 189;
    static constexpr int DescriptionId = 217;
    static constexpr int SaveId = 132;
    static constexpr int CancelId = 133;
    static constexpr size_t MaxActions = 1000;
    static constexpr size_t MaxGeneralActions = 1000;

    // Hotkey entry types.
    static constexpr int32_t SpellEntryType = 0;
    static constexpr int32_t ItemEntryType = 1;

    enum Tab { GeneralTab, SupportTab, OffensiveTab };

    static constexpr const char* NotUsableText = "This item is not usable.";

    // Starts with the built-in general actions "Empty" and "Quick Loot".
    ActionWindow(KWindow& window, HotkeyStore& hotkeys);
    ~ActionWindow();
    ActionWindow(const ActionWindow&) = delete;
    ActionWindow& operator=(const ActionWindow&) = delete;

    // Removes the window when it is open; the chat line gets the keyboard.
    void Close();

    void ClearActions();
    // Appends to the support or offensive spells by the record's list; each list stays sorted by
    // mana cost, spells of equal cost in their order of arrival.
    void AddAction(const ActionRecord& action);
    // The first spell with this id, support spells first; null when none.
    const ActionRecord* FindAction(int id) const;
    // An item type dropped on the window (or found in the edited slot) becomes a "Use" general
    // action; an unknown or nameless type only tells the chat it is not usable.
    void OnItemDropped(uint32_t itemId);
    // The action bar's slot that the window edits when it opens next; bar 1..10, slot 0..47.
    void SetEditedSlot(int bar, int slot);

    // Builds the window unless it is open, then lists the current tab and selects the edited
    // slot's action.
    void OpenWindow();
    // Selects the edited slot's action and shows its tab; nothing for an empty slot or a bar
    // that does not exist.
    void Refresh();
    // The spell lists changed while the window stays as it is: its rows follow them.
    void RefreshList();
    bool IsOpen() const;

    int GetTab() const { return tab; }
    const std::vector<GeneralAction>& GetGeneralActions() const { return generalActions; }
    const std::vector<ActionRecord>& GetSpells(bool offensive) const {
        return offensive ? offensiveSpells : supportSpells;
    }

    // Where "This item is not usable." goes: a server line in the chat's "Main" channel.
    std::function<void(const std::string& text)> showServerLine;

private:
    void SelectTab(Tab shown);
    void FillList();
    void DrawDetails();
    void Save();
    void CloseWindow();
    // The spell list of a spell tab; null on the general tab.
    const std::vector<ActionRecord>* TabSpells() const;
    GUISelect* FindList() const;
    void ActivateTab(Tab shown);

    KWindow& window;
    HotkeyStore& hotkeys;
    // Owned by the GUI tree; null until the window is first built.
    GUICheckbox* cursorBox = nullptr;
    int editedBar = 1;
    int editedSlot = 0;
    Tab tab = GeneralTab;
    std::vector<GeneralAction> generalActions;
    std::vector<ActionRecord> supportSpells;
    std::vector<ActionRecord> offensiveSpells;
    // Expires with the object, so that the window's handlers never reach a window object that is
    // gone while its controls wait for removal.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
