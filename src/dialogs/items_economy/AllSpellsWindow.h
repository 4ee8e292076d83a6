#pragma once
#include "stores/LibraryRecords.h"

#include <functional>
#include <memory>
#include <vector>

class GUIDialog;
class GUISelect;
class GUITextbox;
class KWindow;
class LibraryStore;
class SignalConnection;

// The "Spell Library" (GUI id 228): the spells of the library store for one class at a time
// ("Warrior", "Ranger", "Mage"), ordered by vocation and mana usage, with the chosen spell's icon,
// magic level, mana usage and description. It asks the server for the spells each time it opens
// and follows every change of the store; its list holds at most LibraryStore::MaxSpells rows.
// Lives as long as the game screen. Main thread only.
class AllSpellsWindow {
public:
    static constexpr int WindowId = 228;
    static constexpr int ListId = 229;
    static constexpr int TabsId = 230;
    static constexpr int WarriorTabId = 231;
    static constexpr int RangerTabId = 232;
    static constexpr int MageTabId = 233;
    static constexpr int CloseId = 234;
    static constexpr int DescriptionId = 236;
    static constexpr int Width = 350;
    static constexpr int Height = 462;
    static constexpr const char* StartText = "Choose a spell to see it's description.";
    static constexpr const char* NoDescription = "No information about this spell.";
    static constexpr const char* NoChoice = "Select a spell from the list.";

    // Asks the server for the spell library.
    AllSpellsWindow(KWindow& window, LibraryStore& library, std::function<void()> requestSpells);
    ~AllSpellsWindow();
    AllSpellsWindow(const AllSpellsWindow&) = delete;
    AllSpellsWindow& operator=(const AllSpellsWindow&) = delete;

    // Builds the window unless it is open (then keeps its class), refreshes, and always asks.
    void OpenWindow();
    void Close();
    // Copies and sorts the store's spells and lists those of the chosen class; nothing while the
    // window is closed.
    void Refresh();
    // Same vocation: by mana usage; else by the vocations' names, and vocations of one name (every
    // number without a name has the empty one) by their numbers.
    static bool CompareSpells(const SpellInfo& a, const SpellInfo& b);

    int GetClass() const { return spellClass; }
    // The spell of the chosen class at the list's selected row; null without one.
    const SpellInfo* ChosenSpell() const;

private:
    GUISelect* FindList() const;
    void SelectClass(int chosen);
    void DrawDetails(GUIDialog& dialog);

    KWindow& window;
    LibraryStore& library;
    std::function<void()> requestSpells;
    int spellClass = 1;
    std::vector<SpellInfo> spells;
    // The store's signal, released before the store goes (the game screen deletes its dialogs
    // first).
    std::unique_ptr<SignalConnection> storeConnection;
    // Cleared when the window goes, so its callbacks never reach a window that is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
