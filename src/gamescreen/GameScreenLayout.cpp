// The game screen's side windows, their saved layout and its table of open container windows.
#include "gamescreen/GameScreen.h"

#include "engine/KWindow.h"
#include "gamescreen/ActionsScreen.h"
#include "gamescreen/ChatSystem.h"
#include "gamescreen/ClickHandler.h"
#include "gamescreen/GameScreenDialogs.h"
#include "gamescreen/GameScreenLayout.h"
#include "gamescreen/WindowLayout.h"
#include "gui/GUIDialog.h"
#include "gui/KGUI.h"
#include "panels/Actionbox.h"
#include "panels/Actions.h"
#include "panels/BattleWindow.h"
#include "panels/CStatus.h"
#include "panels/Container.h"
#include "panels/FishingWindow.h"
#include "panels/Friends.h"
#include "panels/HouseSideWindow.h"
#include "panels/HuntAnalyzerWindow.h"
#include "panels/Inventory.h"
#include "panels/Minimap.h"
#include "panels/Party.h"
#include "panels/PartyAnalyzerWindow.h"
#include "panels/PartyInvite.h"
#include "panels/PetSideWindow.h"
#include "panels/SideColumn.h"
#include "protocol/Protocol.h"
#include "settings/IniFile.h"
#include "settings/Options.h"
#include "stores/PlayerStore.h"
#include "world/LocalPlayer.h"
#include "world/Map.h"

#include <algorithm>

namespace {

// A container window saved lower than this was saved minimised.
constexpr int SavedMinimizedBelow = 20;

// Appends the window to the list and answers it.
template <typename Window>
Window* Keep(std::list<std::unique_ptr<SideWindow>>& list, std::unique_ptr<Window> window) {
    // The raw pointer is read before the move empties the unique_ptr. The list owns the window
    // from here on, and the pointer stays valid until that list entry is erased.
    Window* kept = window.get();
    list.push_back(std::move(window));
    return kept;
}

// How a side window of the layout is made: its title, its height limits (or a height that does
// not change), whether it starts hidden, and whether its saved place is taken after creation
// (it parks first, then moves) or given to the creation.
struct SideWindowRule {
    const char* title;
    // With NoLimit here Dock leaves the size limits alone altogether, the width limits included,
    // and maxHeight is not looked at.
    int minHeight;
    int maxHeight;
    bool heightResizable;
    bool hidden;
    bool placedAfterCreation;
};

constexpr int NoLimit = 0;
constexpr SideWindowRule MinimapRule{"Minimap", 175, 300, true, false, true};
constexpr SideWindowRule ActionsRule{"Actions", NoLimit, NoLimit, false, false, true};
constexpr SideWindowRule InventoryRule{"Inventory", NoLimit, NoLimit, false, false, false};
constexpr SideWindowRule FishingRule{"Fishing", NoLimit, NoLimit, false, false, false};
constexpr SideWindowRule PetRule{"Pet", NoLimit, NoLimit, false, false, true};
// The battle list keeps the height it was made with.
constexpr SideWindowRule BattleRule{"Battle", NoLimit, NoLimit, true, false, true};
constexpr SideWindowRule HouseRule{"House", NoLimit, NoLimit, false, true, false};
constexpr SideWindowRule StatusRule{"Abilities", 119, 407, true, false, true};
constexpr SideWindowRule FriendsRule{"People", 107, 202, true, false, true};
constexpr SideWindowRule PartyRule{"Party", 90, 202, true, true, false};
constexpr SideWindowRule PartyInviteRule{"Party Invite", NoLimit, NoLimit, false, true, false};
constexpr SideWindowRule HuntRule{"Hunt Analyzer", 90, 500, true, true, false};
constexpr SideWindowRule PartyAnalyzerRule{"Party Analyzer", 90, 420, true, true, false};

// The house, party and party invite windows have fixed sizes here because their places are not
// part of the saved layout: they are made hidden and unplaced, and SaveLayout does not keep them.
constexpr int HouseWidth = 165;
constexpr int HouseHeight = 60;
constexpr int PartyWidth = 165;
constexpr int PartyHeight = 90;
constexpr int PartyInviteWidth = 165;
constexpr int PartyInviteHeight = 105;
constexpr int Unplaced = -1;

// Makes the window's dialog with its minimise button, places it, sets its height limits and
// flags, and minimises it as saved.
void Dock(SideWindow& side, KGUI& gui, bool goRight, const SideWindowPlacement& placement,
          const SideWindowRule& rule) {
    // A window placed afterwards is created with Unplaced for both coordinates and gets its real
    // ones through SetPosition below. The others hand their coordinates straight to Create.
    bool after = rule.placedAfterCreation;
    side.Create(gui, rule.title, placement.width, placement.height, after ? Unplaced : placement.x,
                after ? Unplaced : placement.y, goRight);
    side.AddMinimizeButton();
    GUIDialog* dialog = side.GetDialog();
    if (after)
        dialog->SetPosition(placement.x, placement.y);
    if (rule.minHeight != NoLimit)
        dialog->SetSizeLimits(static_cast<float>(SideWindow::MinWidth),
                              static_cast<float>(SideWindow::MaxWidth), static_cast<float>(rule.minHeight),
                              static_cast<float>(rule.maxHeight));
    dialog->SetFlag(GUIControlFlag::ResizableHeight, rule.heightResizable);
    dialog->SetFlag(GUIControlFlag::Hidden, rule.hidden);
    // The placement's height is the unfolded one even for a window saved minimised, since
    // SaveLayout stores GetRestoredHeight. So the window is created at full height first and
    // folded only now.
    side.ApplyMinimized(placement.minimized);
}

} // namespace

// The answer depends on the left column's width at the moment of the call. LoadLayout sets that
// width only after docking its windows, so the width from the options does not steer where those
// go, while containers opened later do follow it.
bool GameScreen::NewSideWindowsGoRight() const {
    return options->GetForceWindowsRight() || leftColumn->GetWidth() == 0;
}

// Builds the chat, reads the saved layout, then makes and docks each side window, and sets the
// column widths last. The members such as minimap and inventory are plain pointers into windows
// that sideWindows owns. SaveLayout dereferences windowLayout unchecked, so this has to run before
// it.
void GameScreen::LoadLayout() {
    bool firstRun = BuildChat();
    windowLayout = std::make_unique<WindowLayout>(ReadWindowLayout(*options->mainFile, window->GetWidth()));
    // When the file holds no fight mode, the current one stays.
    fightMode = windowLayout->fightMode.value_or(fightMode);
    WindowLayout& saved = *windowLayout;
    // The size decides for both values: without a saved size the saved position is not applied
    // either.
    if (saved.spellBoxSize)
        actionbox->SetPlacement(saved.spellBoxPosition, *saved.spellBoxSize);
    auto dock = [this](SideWindow& side, const SideWindowPlacement& placement, const SideWindowRule& rule) {
        Dock(side, *gui, NewSideWindowsGoRight(), placement, rule);
    };
    minimap =
        Keep(sideWindows, std::make_unique<Minimap>(SideWindowId::Minimap, *minimapStore, *libraryStore));
    minimap->hooks = MinimapHooks();
    minimap->onOpenWorldMap = [this] { OpenWorldMap(); };
    dock(*minimap, saved[SavedSideWindow::Minimap], MinimapRule);
    // The saved zoom is a whole number, the zoom multiplied by SavedZoomFactor. Dividing as float
    // brings back the fraction that an integer division would drop. Without a saved value the
    // minimap keeps its own zoom.
    if (saved.minimapQuarterZoom)
        minimap->SetZoom(static_cast<float>(*saved.minimapQuarterZoom) / Minimap::SavedZoomFactor);
    actions = Keep(sideWindows, std::make_unique<Actions>(SideWindowId::Actions, *playerStore, *options, *actionsScreen));
    dock(*actions, saved[SavedSideWindow::Actions], ActionsRule);
    inventory = Keep(sideWindows, std::make_unique<Inventory>(SideWindowId::Inventory, *equipmentStore,
                                                              *interfaceHintStore, *playerStore));
    dock(*inventory, saved[SavedSideWindow::Inventory], InventoryRule);
    inventory->protocol = protocol;
    inventory->showItemOptions = [this](int x, int y, const Position& at, Thing* item) {
        ShowItemOptionsMenu(x, y, at, item);
    };
    inventory->inProtectionArea = [this] { return map->GetLocalPlayer().passThrough; };
    inventory->SetGoldMode(options->GetMoneyCounter());
    // The file stores the opposite sense: inventoryMinor is true for a collapsed inventory, and
    // SaveLayout negates it again on the way out.
    inventory->SetExpanded(!saved.inventoryMinor);
    fishingWindow =
        Keep(sideWindows, std::make_unique<FishingWindow>(SideWindowId::Fishing, *equipmentStore));
    dock(*fishingWindow, saved[SavedSideWindow::Fishing], FishingRule);
    fishingWindow->protocol = protocol;
    petSideWindow =
        Keep(sideWindows, std::make_unique<PetSideWindow>(SideWindowId::Pet, *playerStore, *equipmentStore));
    dock(*petSideWindow, saved[SavedSideWindow::Pet], PetRule);
    petSideWindow->protocol = protocol;
    petSideWindow->onPetLibrary = [this] { RunWindowCommand(ActionsCommand::Pets); };
    petSideWindow->onEditPet = [this](const std::string& petName) { dialogs->OpenPetEdit(petName); };
    battleWindow = Keep(sideWindows, std::make_unique<BattleWindow>(*options, *clickHandler, *map));
    dock(*battleWindow, saved[SavedSideWindow::Battle], BattleRule);
    houseSideWindow = Keep(sideWindows, std::make_unique<HouseSideWindow>(SideWindowId::House, protocol));
    dock(*houseSideWindow, {Unplaced, Unplaced, HouseWidth, HouseHeight, false}, HouseRule);
    status = Keep(sideWindows, std::make_unique<CStatus>(SideWindowId::Status, *playerStore, *options, protocol));
    dock(*status, saved[SavedSideWindow::Status], StatusRule);
    // The people window asks the party window about its members.
    auto partyWindow = std::make_unique<Party>(SideWindowId::Party, protocol, [this] { return GetPlayerName(); },
                                               [this] { return options->GetStatColors(); });
    // The people window gets a plain pointer to the party window, so the party is made first but
    // joins the list after it. Moving the unique_ptr into the list does not move the Party object,
    // so the pointer stays good.
    friends = Keep(sideWindows,
                   std::make_unique<Friends>(SideWindowId::Friends, *options->mainFile, protocol, partyWindow.get()));
    dock(*friends, saved[SavedSideWindow::Friends], FriendsRule);
    party = Keep(sideWindows, std::move(partyWindow));
    dock(*party, {Unplaced, Unplaced, PartyWidth, PartyHeight, false}, PartyRule);
    partyInvite = Keep(sideWindows, std::make_unique<PartyInvite>(
                                        SideWindowId::PartyInvite, [this](const std::string& text, const std::string& channel) {
                                            // The protocol is looked up through the game screen on
                                            // each send, not captured when the window is made, so
                                            // an invite sent while there is none is dropped.
                                            if (protocol)
                                                protocol->SendTalk(text, channel);
                                        }));
    dock(*partyInvite, {Unplaced, Unplaced, PartyInviteWidth, PartyInviteHeight, false}, PartyInviteRule);
    huntAnalyzerWindow =
        Keep(sideWindows, std::make_unique<HuntAnalyzerWindow>(SideWindowId::HuntAnalyzer, *playerStore, protocol));
    dock(*huntAnalyzerWindow, saved[SavedSideWindow::HuntAnalyzer], HuntRule);
    partyAnalyzerWindow =
        Keep(sideWindows, std::make_unique<PartyAnalyzerWindow>(SideWindowId::PartyAnalyzer, *playerStore, protocol));
    dock(*partyAnalyzerWindow, saved[SavedSideWindow::PartyAnalyzer], PartyAnalyzerRule);
    for (const std::unique_ptr<SideWindow>& side : sideWindows)
        side->Relayout();
    // The left column may be hidden (0) and is 165 wide until the option is set.
    leftColumn->SetWidth(options->GetLeftBarWidth(), window->GetWidth());
    rightColumn->SetWidth(windowLayout->rightBarWidth, window->GetWidth());
    RestoreChat(firstRun);
}

// Copies the live state into windowLayout and writes that to the main file, so whatever is not
// overwritten here goes back as it was loaded. It ends by closing the chat system's channels, so a
// call does more than save.
void GameScreen::SaveLayout() {
    auto keep = [this](SavedSideWindow which, const SideWindow* side) {
        // A window that was not made, or has no dialog, leaves its loaded placement as it is
        // instead of overwriting it with zeros.
        const GUIDialog* dialog = side ? side->GetDialog() : nullptr;
        if (!dialog)
            return;
        SideWindowPlacement& placement = (*windowLayout)[which];
        // A minimised window keeps the height it comes back with, so that it is not lost.
        placement = {dialog->x, dialog->y, dialog->requestedWidth, side->GetRestoredHeight(),
                     side->IsMinimized()};
    };
    keep(SavedSideWindow::Minimap, minimap);
    // Without a map the zoom loaded earlier is kept. The cast cuts off what is left after the
    // multiplication, so zooms finer than one step of SavedZoomFactor are not preserved.
    if (minimap && minimap->GetMap())
        windowLayout->minimapQuarterZoom = static_cast<int>(minimap->GetZoom() * Minimap::SavedZoomFactor);
    keep(SavedSideWindow::Actions, actions);
    keep(SavedSideWindow::Inventory, inventory);
    keep(SavedSideWindow::Status, status);
    keep(SavedSideWindow::Friends, friends);
    keep(SavedSideWindow::Fishing, fishingWindow);
    keep(SavedSideWindow::Pet, petSideWindow);
    keep(SavedSideWindow::Battle, battleWindow);
    keep(SavedSideWindow::HuntAnalyzer, huntAnalyzerWindow);
    keep(SavedSideWindow::PartyAnalyzer, partyAnalyzerWindow);
    if (inventory)
        windowLayout->inventoryMinor = !inventory->IsExpanded();
    windowLayout->chatHeight = chatPanelHeight;
    windowLayout->leftBarWidth = leftColumn->GetWidth();
    windowLayout->rightBarWidth = rightColumn->GetWidth();
    // With no character name the action group from the loaded layout stays.
    if (std::string character = GetPlayerName(); !character.empty())
        windowLayout->actionGroup = WindowLayout::ActionGroup{character, actionbox->GetBar()};
    windowLayout->spellBoxSize = actionbox->GetSlotSize();
    windowLayout->spellBoxPosition = actionbox->GetSide();
    windowLayout->fightMode = fightMode;
    WriteWindowLayout(*options->mainFile, *windowLayout);
    if (inventory)
        options->SetMoneyCounter(inventory->GetGoldMode());
    ChatSystem::Instance()->CloseAll();
}

// Stores the dialog's requestedHeight, not the restored height SaveLayout uses. A minimised
// container is therefore recognised on loading by its low height alone, and its former full height
// is not kept.
void GameScreen::SaveContainers() {
    // Placements are kept per character; without one there is nothing to keep.
    std::string character = GetPlayerName();
    if (character.empty())
        return;
    for (const Container* open : containers) {
        const GUIDialog* dialog = open ? open->GetDialog() : nullptr;
        if (dialog)
            SaveContainerPlacement(
                *options->containerFile, character, open->GetIndex(),
                {dialog->x, dialog->y, dialog->requestedWidth, dialog->requestedHeight, open->GetScroll()});
    }
    options->SaveContainers();
}

// Returns false with the placement untouched when there is no character name or nothing is saved,
// so the caller's defaults remain in force.
bool GameScreen::LoadContainers(int index, ContainerPlacement& placement) const {
    std::string character = GetPlayerName();
    return !character.empty() && LoadContainerPlacement(*options->containerFile, character, index,
                                                        window->GetWidth(), window->GetHeight(), placement);
}

// Null means either an index outside the table or an empty slot; callers can pass any index but
// cannot tell the two apart.
Container* GameScreen::GetContainer(int index) const {
    return index >= 0 && index < ContainerSlots ? containers[static_cast<size_t>(index)] : nullptr;
}

// Takes ownership and returns a plain pointer to the docked window. For an index outside the table
// it returns null and the container is destroyed, so the caller must not go on using it.
Container* GameScreen::RegisterContainer(std::unique_ptr<Container> container) {
    int index = container->GetIndex();
    if (index < 0 || index >= ContainerSlots)
        return nullptr;
    // Whatever window has this index is taken out of the table and the columns first, so a slot
    // has one window at a time.
    CloseContainer(index);
    // The window it replaces goes now: the new one takes its ids.
    PutAwayClosedContainers();
    // Without a saved place the window stays where a new side window goes: below the others of
    // its column.
    ContainerPlacement placement{0, 0, Container::DefaultWidth, Container::DefaultHeight, 0};
    // During the initial load the saved placement is not read and the defaults above apply.
    // Without a protocol it is read.
    bool saved = !(protocol && protocol->initialLoad) && LoadContainers(index, placement);
    // A saved height of 19 counts as minimised: the window is created at DefaultHeight and folded
    // by ApplyMinimized below. A saved height of 20 is used as it is, unfolded.
    bool minimized = saved && placement.height < SavedMinimizedBelow;
    int height = minimized ? Container::DefaultHeight : placement.height;
    container->protocol = protocol;
    container->showItemOptions = [this](int x, int y, const Position& at, Thing* item) {
        ShowItemOptionsMenu(x, y, at, item);
    };
    // This may run from inside the window itself, on its close button. CloseContainer only moves
    // the window to closedContainers, so neither it nor this callback is destroyed while still
    // running.
    container->closeWindow = [this](int closed) { CloseContainer(closed); };
    container->hintFacts = [this] {
        return ContainerHintFacts{ShowsBeginnerHints(), playerStore->health, playerStore->mana, playerStore->level};
    };
    container->Create(*gui, container->GetFullTitle(), placement.width, height, Unplaced, Unplaced,
                      NewSideWindowsGoRight());
    container->AddCloseButton();
    container->AddMinimizeButton();
    // One positive coordinate is enough to move the window: 0 and 40 moves it, while 0 and 0
    // counts as no saved place and leaves it where Create put it.
    if (placement.x > 0 || placement.y > 0)
        container->GetDialog()->SetPosition(placement.x, placement.y);
    container->ApplyMinimized(minimized);
    container->SetScroll(placement.scroll);
    container->Relayout();
    Container* kept = Keep(sideWindows, std::move(container));
    // The table only points at the window, sideWindows owns it. The two have to change together,
    // as CloseContainer does when it clears both.
    containers[static_cast<size_t>(index)] = kept;
    return kept;
}

// Selects at most one window. An index with no open window, such as -1, clears the selection
// everywhere.
void GameScreen::SelectContainer(int index) {
    for (int slot = 0; slot < ContainerSlots; ++slot)
        if (Container* open = containers[static_cast<size_t>(slot)])
            open->SetSelected(slot == index);
}

// Should a window be closed during the loop, CloseContainer only sets its table entry to null and
// does not resize the table, so the iteration stays valid.
void GameScreen::RefreshContainers() {
    for (Container* open : containers)
        if (open)
            open->LootAndClose();
}

// Takes the window out of the table, both columns and sideWindows, but keeps the object alive in
// closedContainers until PutAwayClosedContainers runs. An empty slot or an index outside the table
// does nothing.
void GameScreen::CloseContainer(int index) {
    Container* open = GetContainer(index);
    if (!open)
        return;
    // Cleared first, so a repeated call for the same index finds nothing and returns early.
    containers[static_cast<size_t>(index)] = nullptr;
    leftColumn->Forget(open);
    rightColumn->Forget(open);
    auto kept =
        std::find_if(sideWindows.begin(), sideWindows.end(),
                     [open](const std::unique_ptr<SideWindow>& window) { return window.get() == open; });
    if (kept == sideWindows.end())
        return;
    // Ownership has to be released before the erase, or erasing the entry would delete the window
    // that is still needed below.
    kept->release();
    sideWindows.erase(kept);
    closedContainers.emplace_back(open);
    // Left in the tree, closing, as any window closed in the event pump: the second click of a
    // double click on the close button is the window's too, not the map's under it.
    if (GUIDialog* inTree = open->GetDialog())
        gui->RemoveLater(*inTree);
}

// Parks closed windows for reuse while the spare list has room. Those that find it full, or whose
// Park fails, are destroyed by the clear at the end, so this must not be called from a closed
// window's own callback.
void GameScreen::PutAwayClosedContainers() {
    for (std::unique_ptr<Container>& closed : closedContainers)
        if (spareContainers.size() < SpareContainerWindows && closed->Park())
            spareContainers.push_back(std::move(closed));
    // The entries moved to the spare list are empty pointers by now, so clearing deletes only the
    // windows that were not parked.
    closedContainers.clear();
}

// Closed windows are put away first, so that one closed just before can be reused at once. An
// index outside the table gets a fresh window and leaves the spares alone; RegisterContainer then
// turns it down.
std::unique_ptr<Container> GameScreen::MakeContainer(int index) {
    PutAwayClosedContainers();
    if (spareContainers.empty() || index < 0 || index >= ContainerSlots)
        return std::make_unique<Container>(index);
    std::unique_ptr<Container> spare = std::move(spareContainers.back());
    spareContainers.pop_back();
    // A spare still carries the index of its earlier use, and RegisterContainer files the window
    // under the index it reports.
    spare->SetIndex(index);
    return spare;
}

int GameScreen::FreeContainerWindowSlot() const {
    for (int slot = 0; slot < ContainerWindowSlots; ++slot)
        if (!containers[static_cast<size_t>(slot)])
            return slot;
    // With all window slots taken the answer is 0, the same as when slot 0 is free. OpenContainer
    // then refills the window already open there.
    return 0;
}
