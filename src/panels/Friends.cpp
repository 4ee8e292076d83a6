/*
 * Keeps three groups of people with their online state, shows one at a time as scrolling rows
 * under tabs, and offers a popup menu on them. Incoming entries change `groups`; Refresh then
 * derives `shown`, the sorted and filtered copy of the current tab's group, sets the window's size
 * limits and has Relayout place the tabs and the scroll range. Drawing and hit testing both walk
 * `shown` with the same row geometry, so they must change together. Menu choices about people only
 * send requests and leave the groups as they are.
 */
#include "panels/Friends.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/StableSort.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIScrollbar.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"
#include "panels/Party.h"
#include "protocol/ChatChannelNames.h"
#include "protocol/Protocol.h"
#include "settings/IniFile.h"

#include <algorithm>

namespace {

constexpr const char* TabNames[Friends::Groups] = {"Allies", "Foes", "Guild"};
// The list panel: from (8, 50), 33 narrower and 67 lower than the window.
constexpr int PanelLeft = 8;
constexpr int PanelTop = 50;
constexpr int PanelWidthLess = 33;
constexpr int PanelHeightLess = 67;
constexpr int NameLeft = 13;
constexpr int MenuChannel = 1;
// The chat channel of party commands.

bool Online(const Friends::Entry& entry) {
    return entry.online;
}

} // namespace

Friends::Friends(int windowId, IniFile& settings, Protocol* protocol, const Party* party)
    : SideWindow(windowId), settings(settings), protocol(protocol), party(party),
      hideOffline(settings.GetBool(HideOfflineSection, HideOfflineKey)) {}

// The add dialog's callback holds a copy of this flag and tests it before using the window, so a
// name confirmed after the window is gone does nothing.
Friends::~Friends() {
    *alive = false;
}

void Friends::AddOrUpdate(const FriendEntry& entry) {
    if (!IsKnownGroup(entry.group))
        return;
    bool changed = false;
    Update(entry, changed);
    Refresh();
}

bool Friends::IsKnownGroup(int group) {
    return group == UpdateOnly || (group >= 0 && group < Groups);
}

// Sets `changed` when something differs but never clears it, so one flag can gather the result of
// many calls. A name already in the group only has its online state set, so a group holds no name
// twice. A new name is dropped once the group has MaxPerGroup people.
void Friends::Update(const FriendEntry& entry, bool& changed) {
    auto setOnline = [&](Entry& found) {
        changed |= found.online != entry.online;
        found.online = entry.online;
    };
    if (entry.group == UpdateOnly) {
        // The search stops at the first group that has the name; the same name in a later group
        // keeps its state, and an unknown name is ignored.
        for (std::vector<Entry>& group : groups) {
            auto found = std::find_if(group.begin(), group.end(), [&](const Entry& e) { return e.name == entry.name; });
            if (found != group.end()) {
                setOnline(*found);
                break;
            }
        }
    } else if (IsKnownGroup(entry.group)) {
        std::vector<Entry>& group = groups[static_cast<size_t>(entry.group)];
        auto found = std::find_if(group.begin(), group.end(), [&](const Entry& e) { return e.name == entry.name; });
        if (found != group.end()) {
            setOnline(*found);
        } else if (group.size() < MaxPerGroup) {
            group.push_back({entry.online, entry.name});
            changed = true;
        }
    }
}

void Friends::Clear() {
    for (std::vector<Entry>& group : groups)
        group.clear();
    Refresh();
}

void Friends::Apply(bool clear, const std::vector<FriendEntry>& entries) {
    // Each step but the last, the clear included, sets its scroll range, which may pull the value
    // back; the last step's range is the one the full refresh sets. A message that leaves every
    // group as it was needs no refresh when the window was laid out from these groups, only the
    // last range again when the steps before moved it.
    bool refresh = false;
    bool changed = false;
    bool rangeMoved = false;
    if (clear) {
        // The swap keeps the old lists for the comparison at the end. What it brings into `groups`
        // is older still, hence the clearing.
        groups.swap(previous);
        for (std::vector<Entry>& group : groups)
            group.clear();
        refresh = true;
    }
    for (const FriendEntry& entry : entries) {
        if (!IsKnownGroup(entry.group))
            continue;
        // `refresh` is true once an earlier step has run, so this applies that step's range before
        // the next changes the groups. A clear with two entries sets the range for zero people,
        // then for one; the code after the loop handles two.
        if (refresh) {
            RefreshScrollRange();
            rangeMoved = true;
        }
        Update(entry, changed);
        refresh = true;
    }
    // Adding people after a clear sets `changed` even when the list is the same, so the answer is
    // replaced by comparing the groups, order included, with those before the clear.
    if (clear)
        changed = groups != previous;
    if (refresh && (changed || !laidOut))
        Refresh();
    else if (rangeMoved)
        RefreshScrollRange();
}

bool Friends::Contains(const std::string& name) const {
    return std::any_of(groups.begin(), groups.end(), [&](const std::vector<Entry>& group) {
        return std::any_of(group.begin(), group.end(), [&](const Entry& entry) { return entry.name == name; });
    });
}

void Friends::SelectTab(int group) {
    if (group < 0 || group >= Groups)
        return;
    tab = group;
    // Before the first layout there are no buttons to toggle; Relayout sets their state from `tab`
    // when it makes them.
    if (tabButtons[0]) {
        for (int i = 0; i < Groups; ++i)
            tabButtons[static_cast<size_t>(i)]->SetToggled(i == tab);
        if (scrollbar)
            scrollbar->SetValue(0);
    }
    Refresh();
}

void Friends::Refresh() {
    shown = groups[static_cast<size_t>(tab)];
    // Online people come first, then the order goes by the first byte of the name only; names
    // sharing it keep their order in the group. The byte is compared as signed, so bytes from 0x80
    // up sort before ASCII letters whatever the platform's plain char is.
    StableSort(shown.begin(), shown.end(), [](const Entry& a, const Entry& b) {
        if (a.online != b.online)
            return a.online;
        auto first = [](const Entry& e) { return e.name.empty() ? 0 : static_cast<int>(static_cast<signed char>(e.name[0])); };
        return first(a) < first(b);
    });
    if (hideOffline || tab == Guild)
        shown.erase(std::remove_if(shown.begin(), shown.end(), [](const Entry& e) { return !Online(e); }), shown.end());
    if (GUIDialog* window = GetDialog()) {
        // The window can grow no taller than its rows need. The limit must be set before Relayout,
        // which works out the scroll range from the window's maxHeight.
        int most = std::max(MinHeight, RowHeight * static_cast<int>(shown.size()) + RoomBesideRows);
        window->SetSizeLimits(static_cast<float>(MinWidth), static_cast<float>(MaxWidth), static_cast<float>(MinHeight),
                              static_cast<float>(most));
    }
    Relayout();
    laidOut = true;
}

// Counts the rows Refresh would leave in `shown` without copying or sorting; the filter condition
// has to match the one there.
int Friends::ShownCount() const {
    const std::vector<Entry>& group = groups[static_cast<size_t>(tab)];
    if (!hideOffline && tab != Guild)
        return static_cast<int>(group.size());
    return static_cast<int>(std::count_if(group.begin(), group.end(), Online));
}

void Friends::RefreshScrollRange() {
    GUIDialog* window = GetDialog();
    if (!window)
        return;
    // The first refresh with a window makes its buttons and scroll bar: that one goes in full,
    // from a step's groups, which the message's last ones may not be.
    if (!tabButtons[0]) {
        Refresh();
        // Refresh has just set this to true. Clearing it makes Apply end with a full refresh even
        // when no entry changed anything.
        laidOut = false;
        return;
    }
    int most = std::max(MinHeight, RowHeight * ShownCount() + RoomBesideRows);
    window->SetSizeLimits(static_cast<float>(MinWidth), static_cast<float>(MaxWidth), static_cast<float>(MinHeight),
                          static_cast<float>(most));
    int h = window->height > 0 ? window->height : window->requestedHeight;
    int page = (h - PanelHeightLess) / ScrollStep;
    int total = (most - PanelHeightLess) / ScrollStep;
    scrollbar->SetPageSize(page, total);
    scrollbar->SetMax(std::max(0, total - page));
}

void Friends::Relayout() {
    GUIDialog* window = GetDialog();
    if (!window)
        return;
    if (!tabButtons[0]) {
        scrollbar = new GUIScrollbar;
        scrollbar->id = ScrollbarId;
        scrollbar->SetStep(1);
        window->AddChild(scrollbar, true);
        for (int i = 0; i < Groups; ++i) {
            auto* button = new GUIButton;
            button->SetText(TabNames[i]);
            button->SetToggled(i == tab);
            button->onClick = [this, i](int, int) { SelectTab(i); };
            window->AddChild(button, true);
            tabButtons[static_cast<size_t>(i)] = button;
        }
        // The window may have been minimised before its buttons existed, so this runs again to
        // hide the new ones.
        if (IsMinimized())
            SetMinimized(true);
    }
    int w = window->width > 0 ? window->width : window->requestedWidth;
    int h = window->height > 0 ? window->height : window->requestedHeight;
    // The last tab takes what the division leaves over: for a width of 201, a is 166 and b is 55,
    // so the tabs start at 9, 64 and 119 and are 55, 55 and 56 wide.
    int a = w - 35;
    int b = a / 3;
    int lefts[Groups] = {9, b + 9, 2 * b + 9};
    int widths[Groups] = {b, b, a - 2 * b};
    for (int i = 0; i < Groups; ++i)
        tabButtons[static_cast<size_t>(i)]->SetRect(window->x + lefts[i], window->y + 26, widths[i], 18);
    int page = (h - PanelHeightLess) / ScrollStep;
    int total = (static_cast<int>(window->maxHeight) - PanelHeightLess) / ScrollStep;
    scrollbar->SetPageSize(page, total);
    scrollbar->SetMax(std::max(0, total - page));
}

void Friends::SetMinimized(bool value) {
    SideWindow::SetMinimized(value);
    for (GUIButton* button : tabButtons)
        if (button)
            button->SetFlag(GUIControlFlag::Hidden, value);
}

int Friends::ScrollValue() const {
    return scrollbar ? scrollbar->value : 0;
}

void Friends::InternalRender() {
    const GUIDialog* window = DrawnDialog();
    if (!window)
        return;
    KGraphics* graphics = window->GetGraphics();
    int x = window->x;
    int y = window->y;
    int w = window->width;
    int h = window->height;
    GUIStyle style = window->GetStyle();
    graphics->DrawBevelBox(x + 8, y + 25, w - 33, 20, style.lightColor, style.darkColor, 0);
    graphics->FillRect(style.lightColor, x + w - 17, y + 20, 1, h - 32);
    graphics->DrawBevelBox(x + PanelLeft, y + PanelTop, w - PanelWidthLess, h - PanelHeightLess,
                           style.lightColor, style.darkColor, DialogPanelFill);
    GUIClipRect area = ListAreaOf(*window);
    int bottom = static_cast<int>(area.y2);
    graphics->SetClip(area.x1, area.y1, area.x2, area.y2);
    int rowY = y + RowsTop - ScrollStep * ScrollValue();
    for (const Entry& entry : shown) {
        // Rows wholly above or below the panel are not drawn, but rowY still moves on past them.
        // Rows partly in view are cut by the clip.
        if (rowY + RowHeight >= y + PanelTop && rowY <= bottom)
            DrawOutlinedText(graphics, entry.name, x + NameLeft, rowY, entry.online ? OnlineColour : OfflineColour);
        rowY += RowHeight;
    }
    // Tests the group and not `shown`, so a list whose people are merely hidden for being offline
    // gets no hint.
    if (tab != Guild && groups[static_cast<size_t>(tab)].empty()) {
        int hintY = y + RowsTop - ScrollStep * ScrollValue();
        DrawOutlinedText(graphics, "Right click here to", x + NameLeft, hintY, HintColour);
        DrawOutlinedText(graphics, "add people.", x + NameLeft, hintY + RowHeight, HintColour);
    }
    graphics->ResetClip();
}

// The inside of the bevelled panel, one pixel in from its border. InternalRender clips to it and
// RowNameAt tests against it, so only rows that can be seen can be picked.
GUIClipRect Friends::ListAreaOf(const GUIDialog& window) {
    int top = window.y + PanelTop;
    return {static_cast<float>(window.x + PanelLeft), static_cast<float>(top + 1),
            static_cast<float>(window.x + PanelLeft + window.width - 35),
            static_cast<float>(top + window.height - PanelHeightLess - 1)};
}

std::string Friends::RowNameAt(int px, int py) const {
    const GUIDialog* window = GetDialog();
    // Only where the list shows its rows: one scrolled out of view lies under the tabs.
    if (!ListAreaOf(*window).Contains(static_cast<float>(px), static_cast<float>(py)))
        return {};
    int top = window->y + RowsTop - ScrollStep * ScrollValue();
    for (const Entry& entry : shown) {
        // Both edges count, so a point on the line between two rows belongs to the upper one,
        // which is tested first.
        if (top <= py && py <= top + RowHeight)
            return entry.name;
        top += RowHeight;
    }
    return {};
}

std::vector<PopupMenuRow> Friends::MenuRows(const std::string& rowName) const {
    std::vector<PopupMenuRow> rows;
    bool inParty = party && party->HasParty();
    if (!rowName.empty()) {
        rows.push_back({MenuMessage, "Message " + rowName, true});
        if (tab != Guild)
            rows.push_back({MenuRemove, "Remove " + rowName, true});
        // Without a party anyone can be invited; within one, only its leader gets the entry, and
        // only for people who are not members yet.
        if (party && (!inParty || (party->IsLeader() && !party->IsMember(rowName))))
            rows.push_back({MenuInvite, "Invite to party", true});
        if (tab != Guild)
            rows.push_back({MenuSeparator, "", true});
    }
    if (tab != Guild) {
        rows.push_back({MenuAdd, "Add person", true});
        rows.push_back({MenuOffline, std::string(hideOffline ? "Show" : "Hide") + " offline", true});
    }
    if (party && !inParty)
        rows.push_back({MenuCreateParty, "Create party", true});
    return rows;
}

void Friends::ShowMenu(int px, int py) {
    const GUIDialog* window = ShownDialog();
    if (!window || IsMinimized() || !gui)
        return;
    if (px < window->x + 5 || px > window->x + window->width - 5 || py < window->y + 20 ||
        py > window->y + window->height - 12 || !IsTopmostAt(px, py))
        return;
    menuName = RowNameAt(px, py);
    // The menu's callback keeps its own copy, so a later press that changes menuName does not
    // change whom this menu acts on.
    std::string name = menuName;
    OpenPopupMenu(*gui, MenuId, window->x + 10, py, MenuRows(name), [this, name](int id) { RunMenuItem(id, name); });
}

void Friends::RunMenuItem(int id, const std::string& rowName) {
    switch (id) {
    case MenuMessage:
        if (protocol)
            protocol->SendOpenChannel(MenuChannel, rowName);
        break;
    case MenuRemove:
        if (protocol)
            protocol->SendRemoveFriend(rowName, tab);
        break;
    case MenuAdd:
        OpenAddPersonDialog();
        break;
    case MenuOffline:
        hideOffline = !hideOffline;
        settings.SetBool(HideOfflineSection, HideOfflineKey, hideOffline);
        Refresh();
        break;
    case MenuInvite:
        if (protocol) {
            // With no party yet, the player's own name is sent first and the invited person's
            // after it, both with action 0.
            if (!party || !party->HasParty())
                protocol->SendPartyAction(party ? party->GetOwnName() : std::string(), 0);
            protocol->SendPartyAction(rowName, 0);
        }
        break;
    case MenuCreateParty:
        if (protocol)
            protocol->SendTalk("#party", ChannelMain);
        break;
    default:
        break;
    }
}

void Friends::OpenAddPersonDialog() {
    KWindow* window = gui ? gui->GetWindow() : nullptr;
    if (!window)
        return;
    // The person goes to the tab shown at the press: the player may switch tabs meanwhile.
    OpenNameDialog(*window, {AddDialogId, AddLabelId, AddNameId, AddButtonId, AddCancelId}, "Add person",
                   "Add", [this, lives = alive](const std::string& name) {
                       // The flag has to be tested first, since `protocol` and `tab` are members
                       // of a window that may no longer exist. Both are read when the name is
                       // confirmed, not when the dialog opens.
                       if (*lives && protocol)
                           protocol->SendAddFriend(name, tab);
                   });
}
