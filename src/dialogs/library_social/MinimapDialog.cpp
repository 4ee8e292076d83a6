// The world map window:
//  opening      the window, the map, its buttons, tabs, lists and search box
//  layout       positions from the window's size, again every frame (it may be resized)
//  overlay      the first frame's centring, lists that fill as the library's data arrive, the
//               panels behind the buttons and the hint
//  tabs, lists  what each tab lists and how a chosen row filters the map
#include "dialogs/library_social/MinimapDialog.h"

#include "engine/Color.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/UnixTime.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUILine.h"
#include "gui/GUISelect.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "gui/StringFunctions.h"
#include "login/GameWebsite.h"
#include "panels/DialogControls.h"
#include "stores/LibraryStore.h"
#include "stores/QuestStore.h"

#include <algorithm>
#include <array>

namespace {

// The least and greatest size the player may drag the window to.
constexpr float MinWidth = 600;
constexpr float MaxWidth = 1600;
constexpr float MinHeight = 500;
constexpr float MaxHeight = 1400;

constexpr const char* TabTitles[] = {"Markers", "Hunts", "People"};
constexpr const char* WebMapPath = "/library/map";
constexpr const char* Hint = "Click and drag to move around the map. Right click to place markers.";
constexpr uint32_t HintColour = 0xffa0a0a0;
// The hint ends this far from the window's right edge.
constexpr int HintRight = 15;
constexpr int HintAboveBottom = 73;

// Layout, relative to the window; W and H are its size.
constexpr int MapLeft = 10;
constexpr int MapTop = 31;
// The map is narrower than the window by this much, which leaves room for the lists. In an 800
// wide window the map spans 10 to 560 and the lists 572 to 790.
constexpr int MapWidthLess = 250;
constexpr int MapHeightLess = 116;
constexpr int ListLeftOfRight = 228;
constexpr int ListTop = 90;
constexpr int ListWidth = 218;
// This is ListHeightLess plus EntriesGap and EntriesHeight: 176 + 10 + 190 = 376. Change one of
// them and this must follow, or the lists no longer end at the same height with and without
// entries.
constexpr int ListHeightLessWithEntries = 376;
constexpr int ListHeightLess = 176;
constexpr int EntriesGap = 10;
constexpr int EntriesHeight = 190;
constexpr int TabsAboveList = 60;
constexpr int TabsHeight = 20;
constexpr int SearchAboveList = 35;
constexpr int SearchHeight = 24;
constexpr int ButtonsAboveBottom = 74;
constexpr int ButtonSize = 18;
constexpr int FloorDownLeft = 11;
constexpr int FloorLabelLeft = 29;
constexpr int FloorUpLeft = 47;
constexpr int ZoomOutLeft = 74;
constexpr int ZoomInLeft = 92;
constexpr int CentreLeft = 119;
constexpr int CentreWidth = 63;
constexpr int SeparatorLeft = 7;
constexpr int SeparatorAboveBottom = 45;
constexpr int BottomButtonsAboveBottom = 35;
constexpr int WebMapLeft = 11;
constexpr int CloseLeftOfRight = 131;
constexpr int BottomButtonWidth = 120;
constexpr int BottomButtonHeight = 25;

// The frames behind the button groups: left and width, top at H - FramesAboveBottom.
constexpr int FramesAboveBottom = 75;
constexpr int FrameHeight = 20;
// Each frame lies one pixel outside its buttons. The floor buttons cover 11 to 65 and their frame
// 10 to 66, the zoom buttons 74 to 110 inside 73 to 111, and the centre button 119 to 182 inside
// 118 to 183.
constexpr std::array<std::array<int, 2>, 3> ButtonFrames{{{10, 56}, {73, 38}, {118, 65}}};

// The tooltip areas the window's owner key names.
constexpr int TooltipOwner = 3;
constexpr float ChosenEntryZoom = 1.0f;
// Quests listed among the marker groups are under way: their progress lies in this range.
constexpr int32_t LeastListedProgress = 1;
constexpr int32_t MostListedProgress = 99;
constexpr int32_t CompletedProgress = 100;

// The wrapper drops the two click coordinates, which the actions here do not use. The button has
// no rectangle yet; Relayout gives it one.
GUIButton* MakeButton(GUIDialog& dialog, std::function<void()> action) {
    auto* button = new GUIButton;
    button->onClick = [action = std::move(action)](int, int) { action(); };
    dialog.AddChild(button, true);
    return button;
}

GUIButton* IconButton(GUIDialog& dialog, int icon, std::function<void()> action) {
    GUIButton* button = MakeButton(dialog, std::move(action));
    button->SetIcon(icon);
    return button;
}

GUIButton* TextButton(GUIDialog& dialog, const std::string& text, std::function<void()> action) {
    GUIButton* button = MakeButton(dialog, std::move(action));
    button->SetText(text);
    return button;
}

// A quest marker at 0, 0, 0 stands for a group, not a spot on the map: BuildMarkerGroups turns it
// into a row of the group list, and BuildMarkerList leaves such markers out.
bool IsNoPlace(const QuestMarker& marker) {
    return marker.x == 0 && marker.y == 0 && marker.z == 0;
}

// A press on a list's scroll bar (its child) or on a header row chooses nothing: the map keeps
// what the player made of it.
bool PressOnScrollbar(const GUISelect& list, int px, int py) {
    return std::any_of(list.children.begin(), list.children.end(),
                       [px, py](const GUIControl* child) { return child->Contains(px, py); });
}

} // namespace

// Pointers to the controls of the open window; a null dialog means that none is open. The struct
// is held by a shared pointer so that the window's destroy handler can hold a weak one and find
// out whether this dialog object still exists.
struct MinimapDialog::Built {
    GUIDialog* dialog = nullptr;
    MinimapControl* map = nullptr;
    GUITabgroup* tabs = nullptr;
    std::array<GUITab*, 3> tabPages{};
    GUISelect* groups = nullptr;
    GUISelect* entries = nullptr;
    GUITextbox* search = nullptr;
    GUIButton* floorDown = nullptr;
    GUIButton* floorLabel = nullptr;
    GUIButton* floorUp = nullptr;
    GUIButton* zoomOut = nullptr;
    GUIButton* zoomIn = nullptr;
    GUIButton* centre = nullptr;
    GUIButton* webMap = nullptr;
    GUIButton* close = nullptr;
    GUILine* separator = nullptr;
};

MinimapDialog::MinimapDialog(KWindow& window, MinimapStore& store, QuestStore& quests, LibraryStore& library)
    : webMapAddress(GameWebPage(WebMapPath)), window(window), gui(*window.GetGUI()), store(store), quests(quests),
      library(library), built(std::make_shared<Built>()) {}

// The game screen deletes its dialogs outside the window's own handlers, so the window can go at once.
MinimapDialog::~MinimapDialog() {
    if (GUIControl* open = gui.FindWindow(WindowId))
        gui.RemoveControl(open, true);
}

// Both sides of the screen must reach a step to get its size. A screen of 1920 x 900 is too low
// for the first step and gets 1000 x 700.
MinimapDialog::Size MinimapDialog::WindowSize(int screenWidth, int screenHeight) {
    if (screenWidth >= 1600 && screenHeight >= 1000)
        return {1100, 750};
    if (screenWidth >= 1280 && screenHeight >= 720)
        return {1000, 700};
    return {800, 500};
}

bool MinimapDialog::IsOpen() const {
    // The pointer is cleared by Hide, so a window that still waits for its removal already counts
    // as closed.
    return built->dialog != nullptr;
}

MinimapControl* MinimapDialog::GetMap() const {
    return built->map;
}

GUISelect* MinimapDialog::GetGroupList() const {
    return built->groups;
}

GUISelect* MinimapDialog::GetEntryList() const {
    return built->entries;
}

GUIButton* MinimapDialog::GetFloorButton() const {
    return built->floorLabel;
}

void MinimapDialog::OpenWindow() {
    if (built->dialog)
        return;
    // One closed in this same frame still waits for its removal: it goes at once.
    if (GUIControl* closing = gui.FindWindow(WindowId))
        gui.RemoveControl(closing, true);
    Size size = WindowSize(window.GetWidth(), window.GetHeight());
    auto* dialog = new GUIDialog;
    dialog->id = WindowId;
    dialog->SetRect(0, 0, size.width, size.height);
    dialog->SetTitle("World Map");
    dialog->AddFlags(GUIControlFlag::ResizableWidth | GUIControlFlag::ResizableHeight);
    dialog->SetSizeLimits(MinWidth, MaxWidth, MinHeight, MaxHeight);
    gui.AddControl(dialog, true);
    dialog->CenterOnScreen();
    *built = Built{};
    built->dialog = dialog;
    // An old window may be destroyed after a new one was built. Comparing the dialog keeps that
    // late call from clearing the new window's pointers, and the weak pointer covers the case that
    // this object is gone first.
    dialog->AddDestroyHandler([weak = std::weak_ptr<Built>(built), dialog] {
        if (auto open = weak.lock(); open && open->dialog == dialog)
            *open = Built{};
    });
    dialog->onAfterDraw = [this] { Overlay(); };

    auto* map = new MinimapControl(store, library);
    map->SetFollowPlayer(false);
    map->leftClickWalks = false;
    map->menuAllowed = true;
    map->labels = true;
    map->SetHooks(hooks);
    dialog->AddChild(map, true);
    built->map = map;

    // The buttons' actions hold the map directly, as it is a child of the same dialog.
    built->floorDown = IconButton(*dialog, MinimapControl::FloorDownButtonIcon, [map] { map->FloorDown(); });
    // A press goes back to the ground floor at the same x and y. The "0" is only a first text;
    // Relayout writes the floor in view.
    built->floorLabel = TextButton(*dialog, "0", [map] {
        Position centre = map->GetCenter();
        map->SetCenter(centre.x, centre.y, MinimapControl::GroundFloor);
    });
    built->floorUp = IconButton(*dialog, MinimapControl::FloorUpButtonIcon, [map] { map->FloorUp(); });
    built->zoomOut = IconButton(*dialog, MinimapControl::ZoomOutButtonIcon, [map] { map->ZoomOut(); });
    built->zoomIn = IconButton(*dialog, MinimapControl::ZoomInButtonIcon, [map] { map->ZoomIn(); });
    built->centre = TextButton(*dialog, "Center", [this] { CentreOnPlayer(); });
    built->webMap = TextButton(*dialog, "Open Web Map", [this] {
        if (openWebPage)
            openWebPage(webMapAddress);
    });
    built->close = TextButton(*dialog, "Close", [this] { Hide(); });
    built->close->id = CloseId;
    built->separator = new GUILine;
    dialog->AddChild(built->separator, true);

    built->tabs = new GUITabgroup;
    built->tabs->SetTabSize(TabSize);
    dialog->AddChild(built->tabs, true);
    // The handlers stand in the order of TabTitles, and each one activates the page at its own
    // position.
    void (MinimapDialog::*shows[3])() = {&MinimapDialog::ShowMarkersTab, &MinimapDialog::ShowHuntsTab,
                                          &MinimapDialog::ShowPeopleTab};
    for (size_t i = 0; i < built->tabPages.size(); ++i) {
        auto* tab = new GUITab;
        tab->title = TabTitles[i];
        built->tabs->AddTab(tab);
        tab->onLeftPress = [this, show = shows[i]] { (this->*show)(); };
        built->tabPages[i] = tab;
    }
    built->groups = new GUISelect;
    built->groups->pressContext = this;
    // A plain function pointer cannot capture, so this object travels in pressContext.
    // UpdateFilter reads the list's selected row, not the pressed one. A press where there is no
    // row still filters again by the current selection.
    built->groups->pressCallback = [](void* context, int px, int py) {
        auto& self = *static_cast<MinimapDialog*>(context);
        GUISelect& groups = *self.built->groups;
        GUISelectOption* row = groups.ItemAt(px, py);
        if (!PressOnScrollbar(groups, px, py) && (!row || !row->header))
            self.UpdateFilter();
    };
    dialog->AddChild(built->groups, true);
    built->entries = new GUISelect;
    built->entries->AddFlags(GUIControlFlag::Hidden);
    built->entries->pressContext = this;
    // Unlike in the group list, a press must hit a row that is no header, because the row's index
    // says which spawn or marker to show.
    built->entries->pressCallback = [](void* context, int px, int py) {
        auto& self = *static_cast<MinimapDialog*>(context);
        GUISelectOption* row = self.built->entries->ItemAt(px, py);
        if (row && !row->header)
            self.ChooseEntry(row->index);
    };
    dialog->AddChild(built->entries, true);
    built->search = new GUITextbox;
    built->search->id = SearchId;
    built->search->SetPlaceholder("Search...");
    dialog->AddChild(built->search, true);

    // A change in the library only raises a counter, and Overlay compares it once a frame. Several
    // changes between two frames so cost one rebuild of the monster list.
    libraryConnection = library.changed.Connect([this] { ++libraryRevision; });
    libraryRevisionSeen = -1;
    ShowMarkersTab();
    // Comes after the tab is shown, because the mode and the listed markers decide whether the
    // entry list gets room.
    Relayout();
}

void MinimapDialog::Hide() {
    // The removal is queued because the "Close" button calls this from its own click handler, and
    // deleting the window there would delete the button while its handler runs.
    gui.RemoveLater(WindowId);
    MinimapControl::CloseEditor(gui);
    FocusChatLine(gui);
    gui.RemoveTooltipAreas(TooltipOwner);
    // The map can still be used here, since its window is only queued for removal. This must
    // happen before the pointers are cleared below.
    if (built->map)
        built->map->RemoveTooltips();
    libraryConnection.reset();
    // With both flags down, the next window centres on the player again at its first frame.
    initialised = false;
    centreRequested = false;
    // The window goes at the next frame; a new one may open before.
    *built = Built{};
}

// Goes further than Hide, which the "Close" button calls: it also drops the copied spawns and
// markers, even when no window is open.
void MinimapDialog::Close() {
    if (built->dialog)
        Hide();
    spawns.clear();
    listedMarkers.clear();
}

// Without a window the position is not remembered, so a caller has to open the window first.
void MinimapDialog::SetCenter(Position position) {
    if (!built->map)
        return;
    built->map->SetCenter(position.x, position.y, position.z);
    centreRequested = true;
}

// The hook comes first; without one the map's own idea of the position is used, and with no map
// either the result is a default position.
Position MinimapDialog::PlayerPosition() const {
    if (hooks.playerPosition)
        return hooks.playerPosition();
    return built->map ? built->map->GetPlayerPosition() : Position{};
}

void MinimapDialog::CentreOnPlayer() {
    if (!built->map)
        return;
    Position player = PlayerPosition();
    built->map->SetCenter(player.x, player.y, player.z);
}

void MinimapDialog::Relayout() {
    Built& open = *built;
    if (!open.dialog)
        return;
    int left = open.dialog->x, top = open.dialog->y;
    // Falls back to the requested size as long as the real one is 0. With a width of 0 the map
    // would be given a width of -250.
    int w = open.dialog->width > 0 ? open.dialog->width : open.dialog->requestedWidth;
    int h = open.dialog->height > 0 ? open.dialog->height : open.dialog->requestedHeight;
    open.map->SetRect(left + MapLeft, top + MapTop, w - MapWidthLess, h - MapHeightLess);

    // The hunts tab keeps room for the entry list even when it has no spawns, the markers tab only
    // while markers are listed, and the people tab has none.
    bool withEntries = mode == HuntsTab || (mode == MarkersTab && !listedMarkers.empty());
    open.entries->SetFlag(GUIControlFlag::Hidden, !withEntries);
    int listX = left + w - ListLeftOfRight, listY = top + ListTop;
    // In a window 500 high the group list gets 324 without entries. With them it gets 124,
    // followed by the gap of 10 and the 190 of the entry list, which again makes 324.
    int listHeight = h - (withEntries ? ListHeightLessWithEntries : ListHeightLess);
    open.groups->SetRect(listX, listY, ListWidth, listHeight);
    open.entries->SetRect(listX, listY + listHeight + EntriesGap, ListWidth, EntriesHeight);
    // Tabs and search box are placed upwards from the list's top at 90: the tabs cover 30 to 50
    // and the search box 55 to 79.
    open.tabs->SetRect(listX, listY - TabsAboveList, ListWidth, TabsHeight);
    open.search->SetRect(listX, listY - SearchAboveList, ListWidth, SearchHeight);

    int buttonsY = top + h - ButtonsAboveBottom;
    open.floorDown->SetRect(left + FloorDownLeft, buttonsY, ButtonSize, ButtonSize);
    open.floorLabel->SetRect(left + FloorLabelLeft, buttonsY, ButtonSize, ButtonSize);
    // Counts floors from the ground: the ground floor shows 0, a z one less than it shows 1, and a
    // z one greater shows -1.
    open.floorLabel->SetText(std::to_string(MinimapControl::GroundFloor - open.map->GetCenter().z));
    open.floorUp->SetRect(left + FloorUpLeft, buttonsY, ButtonSize, ButtonSize);
    open.zoomOut->SetRect(left + ZoomOutLeft, buttonsY, ButtonSize, ButtonSize);
    open.zoomIn->SetRect(left + ZoomInLeft, buttonsY, ButtonSize, ButtonSize);
    open.centre->SetRect(left + CentreLeft, buttonsY, CentreWidth, ButtonSize);
    open.separator->SetRect(left + SeparatorLeft, top + h - SeparatorAboveBottom, w - 2 * SeparatorLeft, 1);
    int bottomY = top + h - BottomButtonsAboveBottom;
    open.webMap->SetRect(left + WebMapLeft, bottomY, BottomButtonWidth, BottomButtonHeight);
    open.close->SetRect(left + w - CloseLeftOfRight, bottomY, BottomButtonWidth, BottomButtonHeight);
}

void MinimapDialog::Overlay() {
    if (!built->dialog)
        return;
    // The layout is done before anything is drawn below, so the frames and the hint sit right in a
    // window that was just resized.
    Relayout();
    if (!initialised) {
        initialised = true;
        if (mode == MarkersTab)
            BuildMarkerGroups();
        // Centring waits for the first frame so that whoever opens the window can call SetCenter
        // in between; that sets the flag, and the chosen place is kept.
        if (!centreRequested) {
            CentreOnPlayer();
            centreRequested = true;
        }
    }
    // On the other tabs the change stays unseen, which does no harm: ShowHuntsTab builds the list
    // itself and marks the revision as seen.
    if (libraryRevision != libraryRevisionSeen && mode == HuntsTab) {
        BuildMonsterList();
        libraryRevisionSeen = libraryRevision;
    }
    GUISelect& groups = *built->groups;
    // An empty list means that the people were not listed yet. BuildPeopleList adds its "All
    // people" row even when there is nobody to list, so this does not run again each frame.
    if (library.HasPeople() && groups.GetRowCount() == 0 && mode == PeopleTab)
        BuildPeopleList();
    // Finishes what ShowPerson began, once there are rows to choose from. The search text is set
    // before the check below, so the list is narrowed in this same frame, and clearing the name
    // makes it happen once.
    if (!pendingName.empty() && library.HasPeople() && groups.GetRowCount() > 0) {
        built->search->SetText(pendingName);
        SelectRowNamed(pendingName);
        UpdateFilter();
        pendingName.clear();
    }
    // The box is polled instead of reporting its changes; appliedSearch keeps the filter from
    // being set again in each frame.
    if (std::string search = built->search->GetText(); search != appliedSearch) {
        appliedSearch = search;
        groups.SetFilter(search);
    }

    GUIDialog& dialog = *built->dialog;
    KGraphics* graphics = dialog.GetGraphics();
    if (!graphics)
        return;
    GUIStyle style = dialog.GetStyle();
    for (const auto& [frameLeft, frameWidth] : ButtonFrames)
        graphics->DrawBevelBox(dialog.x + frameLeft, dialog.y + dialog.height - FramesAboveBottom, frameWidth,
                               FrameHeight, style.lightColor, style.darkColor, 0);
    if (KFont* font = window.GetDefaultFont()) {
        Color colour = Color::FromValue(HintColour);
        // The hint is right-aligned: in a 1000 wide window a text 400 wide starts at 585 and ends
        // at 985.
        graphics->DrawText(Hint, dialog.x + dialog.width - HintRight - font->TextWidth(Hint),
                           dialog.y + dialog.height - HintAboveBottom, &colour, true, font);
    }
}

// One number serves as the mode, the position in tabPages and the map's mode, so these must agree.
// The index is not checked and has to be one of the three tabs.
void MinimapDialog::ActivateTab(int index) {
    mode = index;
    if (built->tabs)
        built->tabs->SetActiveTab(built->tabPages[static_cast<size_t>(index)]);
    if (built->map)
        built->map->SetMode(index);
}

void MinimapDialog::ClearSearch() {
    built->search->SetText("");
    // Setting appliedSearch along with the box means Overlay sees no difference, so the list's
    // filter is cleared here by hand.
    appliedSearch.clear();
    built->groups->SetFilter("");
}

void MinimapDialog::ShowMarkersTab() {
    if (!built->dialog)
        return;
    ActivateTab(MarkersTab);
    BuildMarkerGroups();
    ClearSearch();
    // Row 0 is "Everything", so the UpdateFilter below takes the marker filter off the map and
    // empties the entry list.
    built->groups->SetSelected(0);
    UpdateFilter();
}

void MinimapDialog::ShowHuntsTab() {
    if (!built->dialog)
        return;
    ActivateTab(HuntsTab);
    // The spawn lists are made from the store's clusters, so these are asked for as soon as the
    // tab is shown.
    store.RequestClustersIfEmpty();
    listedMarkers.clear();
    BuildMonsterList();
    // The list was just built from the current data; noting the revision saves Overlay from
    // building it again at the next frame.
    libraryRevisionSeen = libraryRevision;
    ClearSearch();
    built->groups->SetSelected(0);
    UpdateFilter();
}

void MinimapDialog::ShowPeopleTab() {
    if (!built->dialog)
        return;
    ActivateTab(PeopleTab);
    library.RequestPeople();
    listedMarkers.clear();
    ClearSearch();
    built->groups->SetSelected(0);
    // The people arrive later; the overlay lists them then.
    built->groups->Clear();
    // No row is chosen in the empty list, which counts as all people, so an earlier person filter
    // is removed.
    UpdateFilter();
}

void MinimapDialog::ShowMonster(const std::string& name) {
    if (!built->dialog)
        return;
    // Switching tabs also resets the search and the selection, so it is done only when needed.
    // ShowHuntsTab has filled the list when it returns, so the monster can be selected at once,
    // without the wait that ShowPerson needs.
    if (mode != HuntsTab)
        ShowHuntsTab();
    built->search->SetText(name);
    SelectRowNamed(name);
    UpdateFilter();
}

void MinimapDialog::ShowPerson(const std::string& name) {
    if (!built->dialog)
        return;
    ShowPeopleTab();
    UpdateFilter();
    // ShowPeopleTab has just emptied the list, so the name waits here until Overlay has listed the
    // people.
    pendingName = name;
}

// Compares the whole text, case included, and takes the first match. Without a match the selection
// stays as it was.
void MinimapDialog::SelectRowNamed(const std::string& name) {
    GUISelect& groups = *built->groups;
    for (int i = 0; i < groups.GetRowCount(); ++i)
        if (groups.GetItem(i)->text == name) {
            groups.SetSelected(i);
            return;
        }
}

// Each row carries what UpdateFilter needs: "Everything" has icon 0, a group has the icon its
// markers share, and a quest has its id in the tag.
void MinimapDialog::BuildMarkerGroups() {
    GUISelect& groups = *built->groups;
    groups.Clear();
    groups.AddItem("Everything", "", 0, "", "", nullptr, nullptr);
    for (const QuestMarker& marker : store.questMarkers)
        if (IsNoPlace(marker))
            groups.AddItem(marker.firstText, "", marker.valueA, "", "", nullptr, nullptr);
    groups.AddSimpleItem("Quests", "");

    std::vector<Quest> listed;
    for (Quest& quest : quests.GetQuests()) {
        // Lists quests that are begun but not done, cannot be repeated, and have at least one
        // marker carrying their id, so that choosing one has something to show.
        if (quest.progress < LeastListedProgress || quest.progress > MostListedProgress || quest.repeatable)
            continue;
        bool marked = std::any_of(store.questMarkers.begin(), store.questMarkers.end(),
                                  [&](const QuestMarker& marker) { return marker.valueB == quest.questId; });
        if (marked)
            listed.push_back(std::move(quest));
    }
    // The quest nearest to its end comes first, and equal progress is ordered by name without
    // regard to case: 80 stands before 20, and "Amber" before "bridge" when both are at 50.
    std::sort(listed.begin(), listed.end(), [](const Quest& a, const Quest& b) {
        int32_t aLevel = std::min(a.progress, CompletedProgress), bLevel = std::min(b.progress, CompletedProgress);
        if (aLevel != bLevel)
            return aLevel > bLevel;
        return ToLower(a.name) < ToLower(b.name);
    });
    for (const Quest& quest : listed) {
        GUISelectOption row(quest.name, "", QuestGroupIcon, "", "", nullptr, nullptr);
        row.tag = quest.questId;
        groups.AddOption(row);
    }
}

void MinimapDialog::BuildMonsterList() {
    GUISelect& groups = *built->groups;
    // The chosen row follows its monster, which the map still shows, wherever the new list puts
    // it (the library only ever gains monsters).
    const GUISelectOption* chosen = groups.GetSelectedItem();
    // The name is copied because Clear removes the row it belongs to. The first row is remembered
    // by its position, as it is no monster.
    const bool allChosen = chosen && chosen->index == 0;
    const std::string chosenName = chosen && !allChosen ? chosen->text : std::string();
    groups.Clear();
    groups.AddItem("All monsters", "", 0, "", "", nullptr, nullptr);
    for (const MonsterInfo& monster :
         library.QueryMonsters("", LibraryStore::ByName, true, static_cast<uint64_t>(UnixTimeSeconds())))
        groups.AddItem(monster.name, "", 0, "", "", nullptr, nullptr);
    // Starting from no selection keeps "All monsters" from being chosen when nothing was chosen
    // before. The map's filter is not touched, so it goes on showing the same monster.
    groups.SetSelected(allChosen ? 0 : -1);
    if (!chosenName.empty())
        SelectRowNamed(chosenName);
}

void MinimapDialog::BuildPeopleList() {
    GUISelect& groups = *built->groups;
    groups.Clear();
    groups.AddItem("All people", "", 0, "", "", nullptr, nullptr);
    for (const PersonInfo& person : library.GetPeople())
        groups.AddItem(person.name, "", 0, "", "", nullptr, nullptr);
}

// Carries the selected group row over to the map's filter for the current tab and to the entry
// list. It has to run after each change of the selection, as nothing else brings the two together.
void MinimapDialog::UpdateFilter() {
    if (!built->dialog)
        return;
    MinimapControl& map = *built->map;
    GUISelectOption* row = built->groups->GetSelectedItem();
    if (mode == MarkersTab) {
        // A missing row or a negative icon counts as 0, which together with a tag of 0 means no
        // filter.
        int icon = row ? std::max(row->icon, 0) : 0;
        int questId = row ? row->tag : 0;
        if (icon != 0 || questId != 0) {
            map.SetMarkerFilter([icon, questId](const MinimapMarker& marker) {
                // The quest id is tested first because quest rows have an icon as well. A row with
                // tag 42 matches the markers whose extra is 42, whatever their icon; a row with
                // icon 5 and tag 0 matches those with icon 5.
                return questId < 1 ? marker.icon == icon : marker.extra == questId;
            });
            // Must follow SetMarkerFilter, since it asks the map which markers pass.
            BuildMarkerList();
        } else {
            map.ClearMarkerFilter();
            // With no listed markers Relayout hides the entry list and gives its room to the
            // groups.
            listedMarkers.clear();
            built->entries->Clear();
        }
        return;
    }
    bool all = !row || row->index == 0;
    std::string name = row ? row->text : std::string();
    if (mode == HuntsTab) {
        if (!all) {
            // The filter holds its own copy of the name, because it outlives the row when the list
            // is rebuilt.
            map.SetClusterFilter([name](const MinimapCluster& cluster) { return cluster.name == name; });
            BuildSpawnList(name);
        } else {
            map.ClearClusterFilter();
            spawns.clear();
            built->entries->Clear();
        }
        return;
    }
    if (!all) {
        map.SetPersonFilter([name](const PersonInfo& person) { return person.name == name; });
        const std::vector<PersonInfo>& people = library.GetPeople();
        auto person = std::find_if(people.begin(), people.end(),
                                   [&](const PersonInfo& entry) { return entry.name == name; });
        // Choosing a person moves the map there at once, while choosing a monster only filters;
        // its spawns are then picked from the entry list.
        if (person != people.end())
            map.SetCenter(person->x, person->y, person->floor);
        BuildSpawnList(name);
    } else {
        map.ClearPersonFilter();
        spawns.clear();
        built->entries->Clear();
    }
}

void MinimapDialog::BuildMarkerList() {
    GUISelect& entries = *built->entries;
    entries.Clear();
    listedMarkers.clear();
    MinimapControl& map = *built->map;
    // The map's own filter decides what matches, so the list and the map agree.
    auto matches = [&](const MinimapMarker& marker) {
        return !(marker.x == 0 && marker.y == 0 && marker.z == 0) && map.PassesMarkerFilter(marker);
    };
    // Quest markers come before the store's other markers. The order matters: ChooseEntry finds a
    // marker by its row, so the rows below are added in the order of listedMarkers.
    for (const QuestMarker& quest : store.questMarkers) {
        MinimapMarker marker = ToMinimapMarker(quest);
        if (matches(marker))
            listedMarkers.push_back(std::move(marker));
    }
    for (const MinimapMarker& marker : store.GetMarkers())
        if (matches(marker))
            listedMarkers.push_back(marker);
    if (listedMarkers.empty())
        return;
    // The header takes row 0, so the first marker is row 1.
    entries.AddSimpleItem("Markers", "");
    for (const MinimapMarker& marker : listedMarkers)
        entries.AddItem(marker.text, marker.text2, marker.icon, "", "", nullptr, nullptr);
}

void MinimapDialog::BuildSpawnList(const std::string& name) {
    GUISelect& entries = *built->entries;
    entries.Clear();
    // A selection left from the previous list would point at a spawn of another name.
    entries.selected = -1;
    entries.AddSimpleItem("Spawns", "");
    spawns.clear();
    for (const MinimapCluster& cluster : store.clusters)
        if (cluster.name == name)
            spawns.push_back(cluster);
    // The highest value comes first, and equal values keep the store's order. Sorting before the
    // rows are added keeps row and spawn in step.
    std::stable_sort(spawns.begin(), spawns.end(),
                     [](const MinimapCluster& a, const MinimapCluster& b) { return a.value > b.value; });
    for (const MinimapCluster& spawn : spawns)
        entries.AddItem(spawn.name + " (" + std::to_string(spawn.value) + ")", "", 0, "", "", nullptr,
                        nullptr);
}

void MinimapDialog::ChooseEntry(int index) {
    if (!built->map || index < 1)
        return;
    // Takes off the header row: row 1 is element 0 and row 3 is element 2. Row 0 was turned away
    // above.
    size_t entry = static_cast<size_t>(index - 1);
    MinimapControl& map = *built->map;
    if (mode == MarkersTab) {
        if (entry >= listedMarkers.size())
            return;
        const MinimapMarker& marker = listedMarkers[entry];
        map.SetCenter(marker.x, marker.y, marker.z);
    } else {
        // A row without a spawn behind it is ignored, as on the markers tab, so the map does not
        // move.
        if (entry >= spawns.size())
            return;
        const MinimapCluster& spawn = spawns[entry];
        map.SetCenter(spawn.x, spawn.y, spawn.z);
    }
    map.SetZoom(ChosenEntryZoom);
}
