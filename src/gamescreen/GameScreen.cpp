// The game screen's construction, teardown and the questions other code asks of it.
#include "gamescreen/GameScreen.h"

#include "engine/CursorKind.h"
#include "engine/KWindow.h"
#include "gamescreen/ActionboxScreen.h"
#include "gamescreen/ActionsScreen.h"
#include "gamescreen/AnimatedTexts.h"
#include "gamescreen/ChatSystem.h"
#include "gamescreen/ClickHandler.h"
#include "gamescreen/GameDialogParts.h"
#include "gamescreen/GameScreenDialogs.h"
#include "gamescreen/GameScreenClicks.h"
#include "gamescreen/LootHint.h"
#include "gamescreen/MinimapConnection.h"
#include "gamescreen/ScreenEffect.h"
#include "gamescreen/StatusText.h"
#include "gamescreen/TipMessages.h"
#include "gamescreen/TutorialOverlay.h"
#include "gamescreen/WindowLayout.h"
#include "gui/KGUI.h"
#include "login/WebPage.h"
#include "panels/Actionbox.h"
#include "panels/Buffs.h"
#include "panels/Container.h"
#include "panels/ExperienceCalculator.h"
#include "panels/GameTooltip.h"
#include "panels/Inventory.h"
#include "panels/ItemSlot.h"
#include "panels/MinimapControl.h"
#include "panels/Party.h"
#include "panels/SideColumn.h"
#include "panels/SideWindow.h"
#include "panels/TimedBanner.h"
#include "protocol/ChatChannelNames.h"
#include "protocol/Protocol.h"
#include "settings/ConfigDirectory.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "stores/CameraStore.h"
#include "stores/ClientStores.h"
#include "stores/EquipmentStore.h"
#include "stores/HotkeyStore.h"
#include "stores/InterfaceHintStore.h"
#include "stores/LibraryStore.h"
#include "stores/MinimapStore.h"
#include "stores/PlayerStore.h"
#include "stores/PremiumShopStore.h"
#include "stores/QuestStore.h"
#include "world/Animation.h"
#include "world/Creature.h"
#include "world/LocalPlayer.h"
#include "world/Map.h"

#include <SDL_keycode.h>

namespace {

// The condition under which one step in four goes a random way.
constexpr int ConfusedCondition = 14427;
// Players below this level are beginners.
constexpr int BeginnerLevelEnd = 5;
// From this walk-through level on (staff) no beginner hints show.
constexpr int StaffWalkThroughLevel = 4;
// The inventory's bag slot, and the container windows a worn bag can have opened.
constexpr int BagSlot = 6;
constexpr int BagWindows = 20;

} // namespace

// The channel is recognised by its name, and having no active channel counts as not the log.
// IsFightMode and IsChatLineActive both ask here, so the answer follows a channel switch at once.
bool GameScreen::IsLogChannelActive() {
    const ChatChannel* channel = ChatSystem::Instance()->GetActiveChannel();
    return channel && channel->name == ChannelLog;
}

// The list becomes the effect's owner. The destructor drops the list before the map, because an
// effect may hold a reference to the map.
void GameScreen::AddScreenEffect(std::unique_ptr<ScreenEffect> effect) {
    screenEffects->Add(std::move(effect));
}

// The order of construction follows what borrows what: stores first, then the map, the click
// handling, the action bar and panels, and the dialogs, which are handed references to nearly all
// of these. Moving a step up can dereference a pointer that is still null.
GameScreen::GameScreen(uint32_t mapRevision, const GameScreenServices& services)
    : services(services), window(&services.window), gui(services.window.GetGUI()), options(&services.options),
      protocol(services.protocol) {
    animatedTexts = std::make_unique<AnimatedTexts>();
    screenEffects = std::make_unique<ScreenEffectList>();
    animations = std::make_unique<Animation>();

    equipmentStore = std::make_unique<EquipmentStore>();
    interfaceHintStore = std::make_unique<InterfaceHintStore>();
    hotkeyStore = std::make_unique<HotkeyStore>(*options);
    libraryStore = std::make_unique<LibraryStore>(protocol, *options);
    premiumShopStore = std::make_unique<PremiumShopStore>(protocol);
    playerStore = std::make_unique<PlayerStore>();
    cameraStore = std::make_unique<CameraStore>();
    questStore = std::make_unique<QuestStore>();
    // Made before the minimap store, which gets a raw pointer to it. The destructor resets the
    // store in its body, while the connection goes later with the members.
    minimapConnection = std::make_unique<MinimapConnection>(protocol);
    minimapStore = std::make_unique<MinimapStore>(minimapConnection.get(), mapRevision, GetConfigDirectory());
    // Every store is dereferenced here, so this has to follow the last of them; a store replaced
    // later would leave this set pointing at the old one.
    stores.emplace(ClientStores{*playerStore, *hotkeyStore, *equipmentStore, *interfaceHintStore, *libraryStore,
                                *premiumShopStore, *questStore, *cameraStore, *minimapStore});

    map = std::make_unique<Map>();
    map->revision = mapRevision;
    // The click handling reads the map, so it follows it.
    clickEnvironment = std::make_unique<GameScreenClicks>(*this);
    clickHandler = std::make_unique<ClickHandler>(*map, *clickEnvironment);
    // The hooks go in before the tips, the inventory and the dialogs exist, so the hooks that use
    // those test for null when they are called.
    ConnectWorld();
    ConnectDrawing();

    // The bar keeps to this object for what it asks of the screen, so it is made first and
    // destroyed after the bar.
    actionboxScreen = std::make_unique<ActionboxScreen>(*this);
    actionbox = std::make_unique<Actionbox>(*actionboxScreen, *window, *hotkeyStore, *interfaceHintStore, *playerStore,
                                            *options);
    actionsScreen = std::make_unique<ActionsScreen>(*this);
    experienceCalculator = std::make_unique<ExperienceCalculator>(*window, *options, *playerStore, *libraryStore);
    buffs = std::make_unique<Buffs>(*window, *options, [](const std::string& text) {
        ChatSystem::Instance()->AddServerLine(text);
    });
    tipMessages = std::make_unique<TipMessages>();
    tipMessages->toChat = [](ChatMessage&& message) { ChatSystem::Instance()->AddMessage(std::move(message)); };

    lootHint = std::make_unique<LootHint>(*this, *map);
    tutorialOverlay = new TutorialOverlay;
    // DialogParts dereferences the map, the stores and the click handler, so all of them must
    // exist by now.
    dialogs = services.makeDialogs(DialogParts());

    ConnectItemSlots();
    leftColumn = std::make_unique<SideColumn>(true);
    rightColumn = std::make_unique<SideColumn>(false);
    LoadLayout();
    heldDirections.fill(false);
    // The GUI tree owns the overlay from here on, which is why the destructor only nulls the
    // pointer after clearing the GUI.
    gui->AddControl(tutorialOverlay, true);
    // Comes last, so that the status text is given a screen that is fully built.
    StatusText::Instance()->SetScreen(this);
}

// Needs the dialogs, which exist from late in the constructor until the destructor resets them.
// The same holds for SetEditedActionSlot and the two getters that return the dialogs as a port.
void GameScreen::UpdateActions(bool clear, const std::vector<ActionRecord>& actions, bool open) {
    dialogs->UpdateActions(clear, actions, open);
}

// The action bar is built before the dialogs, so a lookup made in between finds nothing instead of
// failing.
const ActionRecord* GameScreen::FindAction(int id) const {
    return dialogs ? dialogs->FindAction(id) : nullptr;
}

void GameScreen::SetEditedActionSlot(int bar, int slot) {
    dialogs->SetEditedActionSlot(bar, slot);
}

WindowMessagePort& GameScreen::GetWindowMessages() {
    return *dialogs;
}

ClientStores& GameScreen::GetStores() {
    return *stores;
}

// Takes things down so that nothing outlives what it borrows: global hooks first, then saving
// while the windows still stand, then the users of the map, the map, the windows, the GUI tree,
// the dialogs and at last the stores.
GameScreen::~GameScreen() {
    StatusText::Instance()->ForgetScreen(this);
    // The item slot and tooltip hooks are global and capture this screen, so they are emptied
    // before anything they read is destroyed.
    ItemSlotEnvironment::Get() = {};
    GameTooltipEnvironment::Get() = {};
    // Has to run while the map and the container windows exist: placements are stored under the
    // own creature's name.
    SaveContainers();
    gui->ClearTooltips();
    SaveLayout();
    DisconnectDrawing();
    animations.reset();
    animatedTexts.reset();
    actionbox.reset();
    actionboxScreen.reset();
    tipMessages.reset();
    experienceCalculator.reset();
    buffs.reset();
    // The dialogs hold a reference to the click handler, so they get to close before it is
    // destroyed.
    dialogs->CloseBeforeGuiClear();
    clickHandler.reset();
    clickEnvironment.reset();
    // An earthquake stops the map's shaking as it goes.
    screenEffects.reset();
    map.reset();
    leftColumn.reset();
    rightColumn.reset();
    // These pointers are borrowed from the side-window list, so they are cleared before the list
    // deletes the windows.
    containers.fill(nullptr);
    sideWindows.clear();
    closedContainers.clear();
    spareContainers.clear();
    // The "Actions" side window asks this object, so it goes only after the side windows.
    actionsScreen.reset();
    // Deletes the controls the tree owns, among them the overlay and the chat line; their pointers
    // are nulled right after.
    gui->Clear();
    tutorialOverlay = nullptr;
    chatLine = nullptr;
    dialogs.reset();
    lootHint.reset();
    banner.reset();
    questStore.reset();
    minimapStore.reset();
    cameraStore.reset();
    libraryStore.reset();
    interfaceHintStore.reset();
    equipmentStore.reset();
    playerStore.reset();
    premiumShopStore.reset();
    hotkeyStore.reset();
}

void GameScreen::ConnectWorld() {
    // Creatures the server sent before the game screen existed arrive before its first frame.
    ReadWorldSettings();
    // The hooks belong to the map and capture this screen, so they go when the destructor resets
    // the map.
    WorldHooks& hooks = map->hooks;
    // The protocol is missing only where no connection can exist (tests without a start-up).
    if (protocol) {
        // Without a protocol these four hooks stay unset, while the ones below are set in either
        // case.
        hooks.sendWalkStep = [this](int direction) { protocol->SendWalkStep(direction); };
        hooks.sendTurn = [this](int direction) { protocol->SendTurn(direction); };
        hooks.sendSpellCursorCancel = [this] { protocol->SendSpellCursorCancel(); };
        hooks.sendSpellCursorCast = [this](int dx, int dy) { protocol->SendSpellCursorCast(dx, dy); };
    }
    hooks.showStatus = [](const std::string& text) { StatusText::Instance()->Show(text); };
    // Each hint shows once for good: the option remembers it across sessions.
    hooks.showMonsterHint = [this](const std::string& kind, const std::string& title, const std::string& text,
                                   Position where) {
        // Any kind other than the enraged one is recorded as the elite hint.
        options->WriteBool(kind == EnragedHintKind ? Settings::SeenEnraged : Settings::SeenElite, true);
        // The tips are made after this hook is set and destroyed before the map, so they can be
        // missing at both ends.
        if (tipMessages)
            tipMessages->Add({kind, title, text, where.x, where.y, where.z, 0},
                             static_cast<uint32_t>(KWindow::GetTicks()));
    };
    // Remembered, so that the frame-rate caption keeps the character's name.
    hooks.setWindowTitle = [this](const std::string& title) { window->SetTitle(title, true); };
    // Until the layout has built the inventory, the player counts as not confused.
    hooks.isConfused = [this] { return inventory && inventory->HasCondition(ConfusedCondition); };
    // A key step or turn ends the click handling's walk to a target or its following.
    hooks.stopAutoWalk = [this] {
        // Position 0,0,0 means no walk target and id 0 means nobody is followed, so Stop is called
        // only when there is something to end.
        if (!(clickHandler->GetWalkTarget() == Position{0, 0, 0}) || clickHandler->GetFollowTarget() != 0)
            clickHandler->Stop(false);
    };
    hooks.canStartDrag = [this](int x, int y) { return clickHandler->GetDrag().CanStart(x, y); };
    hooks.showAttackCursor = [this] { this->services.setCursor(CursorKindHover); };
    hooks.isPartyMember = [this](const std::string& name) { return clickEnvironment->IsPartyMember(name); };
    hooks.closeBook = [this] {
        if (dialogs)
            dialogs->CloseBook();
    };
    // Routes leave the squares the map holds over the explored minimap.
    hooks.minimapCell = [this](int x, int y, int z) { return minimapStore->GetCell(x, y, z); };
}

void GameScreen::DrawBook() {
    if (dialogs)
        dialogs->DrawBook();
}

// Without dialogs there is no ignore list to ask, so nobody counts as ignored.
bool GameScreen::IsIgnored(const std::string& name) const {
    return dialogs && dialogs->IsIgnored(name);
}

// Also false while there are no dialogs, so a caller can treat both cases as the text not being
// shown.
bool GameScreen::ShowItemTradeInfo(const std::string& text) {
    return dialogs && dialogs->ShowItemTradeInfo(text);
}

void GameScreen::OpenIgnoreList() {
    if (dialogs)
        dialogs->OpenIgnoreList();
}

void GameScreen::OpenChannelWindow() {
    if (dialogs)
        dialogs->OpenChannelWindow();
}

void GameScreen::ConnectItemSlots() {
    ItemSlotEnvironment& environment = ItemSlotEnvironment::Get();
    // The pressed position is 0,0,0 when no press is recorded. A drag therefore counts as in
    // progress from the press on, and dragMoved tells whether the pointer has moved since.
    environment.dragInProgress = [this] { return !(clickHandler->GetPressedPosition() == Position{0, 0, 0}); };
    environment.dragMoved = [this](int x, int y) { return clickHandler->HasDragMoved(x, y); };
    environment.selectContainer = [this](int index) { SelectContainer(index); };
    // Read from the options at each call, so a change in the Options window needs no reconnecting.
    environment.lootIndicator = [this] { return options->ReadBool(Settings::LootIndicator); };
    // The bag worn in the inventory's bag slot names the container window it opened by its tag.
    GameTooltipEnvironment::Get().inOpenedBag = [this](const Thing& thing) {
        // The inventory pointer is read at call time, since the tooltip may ask before the layout
        // has built it.
        std::optional<ItemSlotInfo> bag = inventory ? inventory->FindSlot(BagSlot) : std::nullopt;
        // Only tags 0 to 19 name a window here: tag 3 leads to container 3, while -1 and 20 both
        // answer false.
        if (!bag || !bag->item || bag->item->tag < 0 || bag->item->tag >= BagWindows)
            return false;
        // This local hides the member of the same name. It is null when the bag's window is not
        // open, and the thing then counts as outside.
        const Container* window = GetContainer(bag->item->tag);
        return window && window->ContainsThing(&thing);
    };
}

// The values are matched to the struct's fields by position alone. Some neighbours in kind have
// compatible types, such as the two clocks or the web page and status functions, so swapping them
// would still compile.
GameDialogParts GameScreen::DialogParts() {
    return GameDialogParts{window,
                           gui,
                           protocol,
                           *map,
                           *hotkeyStore,
                           *libraryStore,
                           *minimapStore,
                           *questStore,
                           *playerStore,
                           *premiumShopStore,
                           *options,
                           *options->mainFile,
                           *clickHandler,
                           MinimapHooks(),
                           [] { return static_cast<uint32_t>(KWindow::GetTicks()); },
                           [] { return KWindow::GetTimeMs(); },
                           [](const std::string& address) { OpenWebPage(address); },
                           services.confirm,
                           services.closeConfirmation,
                           [](const std::string& text) { StatusText::Instance()->Show(text); }};
}

// Each hook reads the screen when it is called, so the hooks can be made before the own creature
// or the party window exists.
MinimapControlHooks GameScreen::MinimapHooks() {
    MinimapControlHooks hooks;
    hooks.playerPosition = [this] {
        // The own creature stands at a fixed column and row from the origin, so adding these
        // offsets gives its square on the map.
        LocalPlayer& own = map->GetLocalPlayer();
        return Position{own.GetOriginX() + LocalPlayer::OriginColumn, own.GetOriginY() + LocalPlayer::OriginRow,
                        own.GetFloor()};
    };
    hooks.walkTo = [this](Position target) { clickHandler->WalkTo(target, true); };
    hooks.setCursor = [this](int cursor) {
        // Only the drag cursor is passed on; any other kind becomes the arrow.
        services.setCursor(cursor == CursorKindDrag ? CursorKindDrag : CursorKindArrow);
    };
    hooks.accessLevel = [this] {
        // Without an own creature the level is 0.
        const Creature* own = map->GetLocalPlayer().GetCreature();
        return own ? own->walkThroughLevel : 0;
    };
    // An empty channel is the current one.
    hooks.sendTalk = [this](const std::string& line) {
        // With no connection the line is dropped.
        if (protocol)
            protocol->SendTalk(line, "");
    };
    // Asks for the left Shift key only, in its state at the moment of the call.
    hooks.shiftHeld = [this] { return window->IsKeyDown(SDLK_LSHIFT); };
    hooks.playerName = [this] { return GetPlayerName(); };
    // The list is borrowed from the party window, so the pointer is good only while that window
    // lives; null means there is no such window.
    hooks.partyMembers = [this]() -> const std::vector<PartyMember>* { return party ? &party->members : nullptr; };
    return hooks;
}

void GameScreen::ToggleWorldMap() {
    if (dialogs)
        dialogs->ToggleWorldMap();
}

void GameScreen::OpenWorldMap() {
    if (dialogs)
        dialogs->OpenWorldMap();
}

// The map is null once the destructor has reset it, so a late caller gets an empty name.
std::string GameScreen::GetPlayerName() const {
    const Creature* own = map ? map->GetLocalPlayer().GetCreature() : nullptr;
    return own ? own->GetName() : std::string();
}

// The stored flag is left alone while the log is active. With the flag off, the log channel still
// answers true here, and leaving it answers false again.
bool GameScreen::IsFightMode() const {
    return IsLogChannelActive() || fightMode;
}

bool GameScreen::IsChatLineActive() const {
    return !IsLogChannelActive() && chatLineActive;
}

// The staff check comes first and overrides the level: at level 3, walk-through level 0 shows
// hints and 4 does not. Without an own creature the level alone decides, so 4 shows them and 5
// does not.
bool GameScreen::ShowsBeginnerHints() const {
    const Creature* own = map ? map->GetLocalPlayer().GetCreature() : nullptr;
    if (own && own->walkThroughLevel >= StaffWalkThroughLevel)
        return false;
    return IsBeginnerLevel();
}

bool GameScreen::IsBeginnerLevel() const {
    return playerStore->level < BeginnerLevelEnd;
}

// The same object serves as the window message port, so both references end with the dialogs.
EconomyWindowPort& GameScreen::GetEconomyWindows() {
    return *dialogs;
}
