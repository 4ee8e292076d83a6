#pragma once
#include "gui/GUIControl.h"
#include "panels/DialogControls.h"
#include "panels/SideWindow.h"
#include "protocol/FriendEntry.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class GUIButton;
class GUIMenu;
class IniFile;
class Party;
class Protocol;

// The "People" side window: the player's allies, foes and guild members with their online state
// in three tabs, filled by the server's friends message. A right press opens a menu to message,
// remove or invite a person, add one, show or hide the offline ones (kept in the settings) and
// create a party.
//
// Bounds: each group keeps at most MaxPerGroup people; more are dropped.
class Friends : public SideWindow {
public:
    static constexpr int ScrollbarId = 65;
    static constexpr int MenuId = 66;
    static constexpr int AddDialogId = 67;
    static constexpr int AddLabelId = 68;
    static constexpr int AddNameId = 69;
    static constexpr int AddButtonId = 70;
    static constexpr int AddCancelId = 71;
    static constexpr int Allies = 0;
    static constexpr int Foes = 1;
    static constexpr int Guild = 2;
    static constexpr int Groups = 3;
    // The group of an entry that only updates the online state.
    static constexpr int UpdateOnly = 10;
    static constexpr size_t MaxPerGroup = 500;
    static constexpr int RowHeight = 15;
    // Rows start this far below the window's top; the scroll bar counts in steps of this many
    // pixels.
    static constexpr int RowsTop = 55;
    static constexpr int ScrollStep = 3;
    static constexpr int MinHeight = 107;
    // The window's height limit is the shown rows and this much more; the tallest is a full group.
    static constexpr int RoomBesideRows = 77;
    static constexpr int MaxHeight = static_cast<int>(MaxPerGroup) * RowHeight + RoomBesideRows;
    static constexpr uint32_t OnlineColour = 0xffc8c8c8;
    static constexpr uint32_t OfflineColour = 0xff606060;
    static constexpr uint32_t HintColour = 0xff8c8c8c;
    // Menu entries.
    enum MenuItem { MenuSeparator = 0, MenuMessage = 1, MenuRemove = 2, MenuAdd = 3, MenuOffline = 4,
                    MenuInvite = 5, MenuCreateParty = 6 };
    static constexpr const char* HideOfflineSection = "windows";
    static constexpr const char* HideOfflineKey = "hideoffline";

    struct Entry {
        bool online = false;
        std::string name;

        bool operator==(const Entry&) const = default;
    };

    // The protocol may be null (nothing is sent); the party window is asked about its members.
    Friends(int windowId, IniFile& settings, Protocol* protocol, const Party* party);
    ~Friends() override;

    // The server's entries, in order: a group of 0 to 2 updates the name in that group or appends
    // it; group 10 updates the first group holding the name; other groups are ignored.
    void AddOrUpdate(const FriendEntry& entry);
    void Clear();
    // One friends message: as Clear when asked and then AddOrUpdate of each entry, with the rows
    // and tab buttons laid out once at the end.
    void Apply(bool clear, const std::vector<FriendEntry>& entries);
    // Whether any group holds the name (compared exactly).
    bool Contains(const std::string& name) const;
    void SelectTab(int group);
    int GetTab() const { return tab; }
    bool IsHidingOffline() const { return hideOffline; }
    // The current tab's rows: online first, then by the name's first byte (signed), stable;
    // without the offline ones while they are hidden and always in the guild tab.
    const std::vector<Entry>& GetShown() const { return shown; }
    const std::vector<Entry>& GetGroup(int group) const { return groups.at(static_cast<size_t>(group)); }
    // The rows of the menu for a right press on the named row (empty below the rows).
    std::vector<PopupMenuRow> MenuRows(const std::string& rowName) const;
    // The right press: opens the menu when the point lies inside the window's body. The game
    // screen hands it every right press, as the game field's menu, so that the menu is open
    // before the button comes up.
    void ShowMenu(int x, int y);
    // Runs a menu entry for the named row.
    void RunMenuItem(int id, const std::string& rowName);
    void OpenAddPersonDialog();

    void Relayout() override;

protected:
    void SetMinimized(bool value) override;
    // A dialog made or reopened has the height limit and scroll range of its creation.
    void InternalInitialize() override { laidOut = false; }
    void InternalReopen() override { laidOut = false; }
    void InternalRender() override;

private:
    // Whether an entry of the group changes anything; the others are ignored.
    static bool IsKnownGroup(int group);
    // The entry's change to the groups, without the refresh. Sets `changed` when a row was added
    // or its online state differs.
    void Update(const FriendEntry& entry, bool& changed);
    void Refresh();
    // What a refresh leaves that the next refresh does not set again: the window's height limit
    // and the scroll bar's range, which may have pulled its value back.
    void RefreshScrollRange();
    int ShownCount() const;
    int ScrollValue() const;
    // The list's panel inside the window, where its rows are drawn.
    static GUIClipRect ListAreaOf(const GUIDialog& window);
    std::string RowNameAt(int x, int y) const;

    IniFile& settings;
    Protocol* protocol;
    const Party* party;
    std::string menuName;
    std::vector<Entry> shown;
    std::array<std::vector<Entry>, Groups> groups;
    // The groups a clearing message replaced, to tell whether it gave them back unchanged; kept
    // between messages for their room.
    std::array<std::vector<Entry>, Groups> previous;
    // Whether the rows, height limit and scroll range were laid out from the groups as they are,
    // on the dialog there is now.
    bool laidOut = false;
    int tab = Allies;
    bool hideOffline = false;
    std::array<GUIButton*, Groups> tabButtons{};
    // Cleared by the destructor: the "Add person" dialog may outlive the window.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
