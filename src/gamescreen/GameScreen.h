#pragma once
#include "gamescreen/GameScreenServices.h"
#include "protocol/GameScreenPort.h"
#include "stores/ClientStores.h"
#include "world/Position.h"

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Actions;
class ActionsScreen;
class Actionbox;
class ActionboxScreen;
class AnimatedTexts;
class Animation;
class BattleWindow;
class Buffs;
class CStatus;
class CameraStore;
class ClickEnvironment;
class ClickHandler;
class Container;
class EquipmentStore;
class ExperienceCalculator;
class FishingWindow;
class Friends;
class GameScreenDialogs;
class GUITextbox;
class HotkeyStore;
class HouseSideWindow;
class HuntAnalyzerWindow;
class InterfaceHintStore;
class Inventory;
class KGUI;
class KWindow;
class KeybindAction;
class LibraryStore;
class LootHint;
class Map;
class Minimap;
class MinimapConnection;
struct MinimapControlHooks;
struct GameDialogParts;
class MinimapStore;
class Options;
class Party;
class PartyAnalyzerWindow;
class PartyInvite;
class PetSideWindow;
class PlayerStore;
class PremiumShopStore;
class Protocol;
class QuestStore;
class ScreenEffect;
class ScreenEffectList;
class SideColumn;
class SideWindow;
class TimedBanner;
class TipMessages;
class Thing;
class TutorialOverlay;
struct ActionRecord;
struct ContainerPlacement;
struct InputEvent;
struct MapTextView;
struct WindowLayout;
enum class ActionsCommand;

// The in-game screen: exists exactly while the player is in the world. It owns the world window,
// every client store, the side windows and columns, the action bar, the dialogs and the chat
// line, and gets every input event, the frame update and the drawing from Main. Main thread only.
//
// Its work is split by concern: construction and teardown here, the frame in
// GameScreenFrame.cpp, input in GameScreenInput.cpp, the window layout and the container table in
// GameScreenLayout.cpp.
class GameScreen : public GameScreenPort {
public:
    // The chat input line's GUI id: a window that closes gives the keyboard focus back to it.
    static constexpr int ChatLineId = 25;
    // Container slots 0 to 254; a use that may open a container names one of the first 20.
    static constexpr int ContainerSlots = 255;
    static constexpr int ContainerWindowSlots = 20;
    // Closed container windows kept for the next ones to open, so that opening a bag does not
    // build a hundred slots again.
    static constexpr int SpareContainerWindows = 4;
    static constexpr int MovementDirections = 8;
    static constexpr int InitialChatPanelHeight = 138;

    // mapRevision is the world-entered message's last value: the minimap cache's check and the
    // map's revision. The services are the program's, lent for the screen's whole life.
    GameScreen(uint32_t mapRevision, const GameScreenServices& services);
    // Saves the containers and the layout, then takes everything down.
    ~GameScreen();
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    // The own creature's name; empty before it is known.
    std::string GetPlayerName() const;
    // The name is on the player's ignore list (its chat and party invitations are dropped).
    bool IsIgnored(const std::string& name) const;
    // The server's text on the item the item library shows; false while the library is closed.
    bool ShowItemTradeInfo(const std::string& text);
    // The chat panel's buttons: the ignore list and the open-channel window.
    void OpenIgnoreList();
    void OpenChannelWindow();
    // The "Log" channel always counts as fight mode with an inactive chat line.
    bool IsFightMode() const;
    bool IsChatLineActive() const;
    void SetFightMode(bool on) { fightMode = on; }
    // Below level 5, on every account.
    bool IsBeginnerLevel() const;
    // Beginners see hints, unless the own creature walks through others (staff).
    bool ShowsBeginnerHints() const;

    // Frame (GameScreenFrame.cpp).
    void Update();
    void Draw();
    void DrawOverlays();
    void UpdateLayout();
    // The chat panel's height kept between its least and what the window leaves above it.
    static int ClampChatPanelHeight(int height, int windowHeight);
    // The left edge of the visible map view; 0 without a map.
    int GetMapViewX() const;
    // One of the player's health and mana bars beside the map: the whole bar and its filled
    // part (which grows from the bottom beside the map, from the left above or below it).
    struct StatBar {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int filledY = 0;
        int filledWidth = 0;
        int filledHeight = 0;
    };
    // The bar for the option "statbarposition" (1 beside, 2 above, any other below the map),
    // filled to the fraction held within 0..1.
    static StatBar StatBarRect(int position, bool mana, float fraction, int mapLeft, int viewY, int mapWidth,
                               int mapHeight);
    // The resize edges (GameScreenEdges.cpp): on a press on the chat panel's top edge or a
    // column's inner edge the drag begins (true when the press is used up); on a move the drag
    // resizes, or the cursor shows the edge under the pointer.
    bool HitTest(int x, int y, bool dragging, bool press);
    // The world fades in from now on (the world-entered message).
    void StartFadeIn() override;
    // The floating texts over the map view, drawn after the names and bars, and the tips, drawn
    // over the side columns (GameScreenTexts.cpp).
    void DrawAnimatedTexts();
    void DrawTips();
    // Where texts over the map are placed: the map view, the camera, the step offset, the floor.
    MapTextView MapTextPlacement();
    // Hands the world drawing its window, animations and options, and the light its map; the
    // light forgets the map again at teardown.
    void ConnectDrawing();
    void DisconnectDrawing();

    // Input (GameScreenInput.cpp).
    void OnEvent(const InputEvent& event);
    // A window or character action of the key bindings; any other goes on to OnMovementAction.
    void OnHotkeyAction(KeybindAction* action);
    // A movement action's key went down: its direction is held and the player steps at once.
    void OnMovementAction(KeybindAction* action);
    // Clears the held flag of a movement action; other actions change nothing.
    void ReleaseMovementKey(KeybindAction* action);
    // One step (or, with Ctrl, Shift or a turning Space, a turn) in the held direction, two
    // neighbouring ones giving their diagonal; also once a frame.
    void WalkHeldDirections();
    // Ctrl (either) and Shift (either) as of the input event being handled, or after it.
    bool IsCtrlHeld() const;
    bool IsShiftHeld() const;
    // The chat's "Log" channel is the active one.
    static bool IsLogChannelActive();
    // The text holds a dot after its first character followed by two letters, as a web address
    // does.
    static bool LooksLikeLink(const std::string& text);
    // The text is an address of one of the game's own sites, with or without "http://" or
    // "https://" before the host and with any path after it.
    static bool FindLink(const std::string& text);
    // The analyzer windows (GameScreenWindows.cpp) show or hide; one shown without a session
    // asks the server to start one (the party analyzer only in a party).
    void ToggleHuntAnalyzer();
    void TogglePartyAnalyzer();
    // The action bar's reach into the action window: a spell of the server's list (null when
    // none), and the slot it edits next (GameScreen.cpp); the options window opened on a slot's
    // key binding (GameScreenInput.cpp).
    const ActionRecord* FindAction(int id) const;
    void SetEditedActionSlot(int bar, int slot);
    void OpenHotkeyOptions(KeybindAction* action);
    // Opens the window a button or menu row of the "Actions" side window names.
    void RunWindowCommand(ActionsCommand command);
    // Takes the effect into the effects drawn over the map view.
    void AddScreenEffect(std::unique_ptr<ScreenEffect> effect);
    // The right-click menu of an item at a place of the inventory or a container window
    // (GameScreenWindowInput.cpp): "Look".
    void ShowItemOptionsMenu(int x, int y, Position position, Thing* thing);

    // Layout and containers (GameScreenLayout.cpp).
    void LoadLayout();
    // What the minimap's map asks of the game: the player's square, walking, the cursor, chat.
    MinimapControlHooks MinimapHooks();
    // What the dialogs are made from: the screen's window, world, stores and services.
    GameDialogParts DialogParts();
    void ToggleWorldMap();
    void OpenWorldMap();
    void SaveLayout();
    // A new side window parks at the right edge when the option says so or the left column is
    // hidden.
    bool NewSideWindowsGoRight() const;
    // The chat's part of the layout (GameScreenChatLayout.cpp): the chat line, the tab strip and
    // the fixed channels, answering whether no channel was ever saved (the first run).
    bool BuildChat();
    // The chat panel's height, and the saved server channels (or the first run's) joined.
    void RestoreChat(bool firstRun);
    // Writes the placement of every open container window under the own character (none
    // without one), then the container file to disk.
    void SaveContainers();
    // The saved placement of the own character's container index; false (placement untouched)
    // without an own creature or a saved one.
    bool LoadContainers(int index, ContainerPlacement& placement) const;
    // The container in a slot, or null (also for an index outside 0 to 254).
    Container* GetContainer(int index) const;
    // Makes the container's window (at its saved place while the login data is still coming,
    // else where new side windows go; saved minimised, it comes minimised), with its close and
    // minimise buttons, and puts it into its slot and the side-window list, closing the one
    // there; an index outside 0 to 254 drops it. Answers the kept window, or null.
    Container* RegisterContainer(std::unique_ptr<Container> container);
    // Marks the container window of that index as the one the hovered item opened; none for a
    // negative index.
    void SelectContainer(int index);
    // Every open container with a "Loot" button asks to be looted and closed, slot 0 first.
    void RefreshContainers();
    // Removes the slot's window from the side-window list and the columns; the slot becomes
    // empty. The window's removal is queued: until the next frame it takes no input and still
    // covers what lies under it (the rest of the pump's clicks there are its own), then it is
    // parked for the next opening (deleted when enough are kept).
    void CloseContainer(int index) override;
    // The lowest of the first 20 container slots that is empty; 0 when all are taken.
    int FreeContainerWindowSlot() const override;

    // What the server's handlers change (GameScreenPort.cpp).
    Map& GetMap() override;
    Animation& GetAnimations() override;
    void AddAnimatedText(int x, int y, int kind, const std::string& text) override;
    void AddTipMessage(TipMessage&& tip) override;
    void ResumeWalk() override;
    // A refilled window's slots keep their things, refilled in place.
    void OpenContainer(ContainerContent&& content) override;
    EconomyWindowPort& GetEconomyWindows() override;
    void SetKillTask(const KillTask& task) override;
    void StartScreenEffect(ScreenEffectRequest&& request) override;
    void RemoveKillTask(int id) override;
    // Without an inventory or a buff list that part changes nothing.
    void ReplaceConditionsAndBuffs(const std::vector<int>& conditions, const std::vector<Buff>& buffList) override;
    // Party and action list (GameScreenStatusPort.cpp).
    void LeaveParty() override;
    void SetParty(const std::vector<PartyMember>& members, const PartySharing& sharing) override;
    void SetPeople(bool clear, const std::vector<FriendEntry>& entries) override;
    void UpdateActions(bool clear, const std::vector<ActionRecord>& actions, bool open) override;
    // Minimap markers and tutorial steps (GameScreenStatusPort.cpp).
    void ClearQuestMarkers() override;
    void AddQuestMarker(int x, int y, int z, const std::string& text, int valueA, int valueB) override;
    void AddCluster(const MinimapCluster& marker) override;
    void AddTutorialStep(const TutorialStep& step) override;
    // Window messages (GameScreenWindowMessages.cpp; the dialogs' port in GameScreen.cpp)
    WindowMessagePort& GetWindowMessages() override;
    void SetCooldown(uint32_t action, int seconds) override;
    void SetGroupCooldown(uint32_t group, int seconds) override;
    void LoadActionGroups() override;
    void QueueTutorialMessage(const std::string& text, int sprite) override;
    void SetHouseInfo(const std::string& text) override;
    void ShowPartyInvite(const std::string& inviter) override;

private:
    void OnKeyDown(const InputEvent& event);
    // False when the GUI pressed a dialog's default button with this Return (its window may have
    // closed before the game screen sees it). A default button Enter passed by, hidden or
    // disabled, leaves the Return to the game.
    bool OnReturn(bool pressedButton);
    // Input that reaches windows (GameScreenWindowInput.cpp): Ctrl+C, Ctrl+Y and Ctrl+,.
    void OnWindowKey(int key);
    void CopyChatSelection();
    // Space with the option "spacebar" 1 steps the battle list's target.
    void StepBattleTarget(int key, bool otherTextBoxFocused);
    // A right press on a line "[time] name: text" of the active chat channel asks the server for
    // a private channel with that name.
    void OpenPrivateChannelAt(int x, int y);
    // The right release reaches the side window under the point; the wheel (+1 down, -1 up)
    // scrolls those whose dialog lies under the point by their scroll bar's step.
    void RightClickSideWindows(int x, int y);
    void ScrollSideWindows(int x, int y, int direction);
    // What a right press or release at the point lies on, for the release's handlers.
    struct RightPressTarget {
        // The battle list row's creature; 0 for none.
        uint32_t creature = 0;
        // The action bar's slot; -1 for none.
        int slot = -1;
        // The serial of the side window on top there; 0 for none.
        int32_t window = 0;
    };
    RightPressTarget RightPressTargetAt(int x, int y);
    // What the right press the game saw began on: the right release follows a battle row, opens
    // a slot's menu or reaches a side window only when it ends on the same one.
    RightPressTarget rightPress;
    // The windows that show what lies under the pointer learn of each mouse move.
    void HoverWindows(int x, int y, bool dragging);
    // The right press opens the People and party windows' row menus before the game field's,
    // and reaches the market and the player trade after it.
    void RightPressRowMenus(int x, int y);
    void RightPressWindows(int x, int y);
    // A left or right press the experience panel uses up.
    bool ExperiencePanelTakes(int x, int y, bool left);
    // A left press a tip's box uses up: only where no window lies over the tip.
    bool TipTakes(int x, int y);
    // A press on a map square takes the focus from a text box or list other than the chat line.
    void DropFocusOffTheMap(const InputEvent& press);
    // Fills the world's hooks: requests go to the protocol, messages to the status line, the own
    // creature's name to the window title, key steps stop the click handling's walk.
    void ConnectWorld();
    // The options the world reads, copied into the map every frame: the Options window changes
    // them during play.
    void ReadWorldSettings();
    // Tells the item cells of the drag and the loot option; the destructor forgets it again.
    void ConnectItemSlots();
    // Parts of the frame's drawing (GameScreenFrame.cpp).
    void DrawTint();
    // The buffs and the experience calculator over the game view, unless recording.
    void DrawBuffsAndExperience();
    // The open book over the middle of the game view.
    void DrawBook();
    void DrawFrameAround();
    // The health and mana bars by "statbarposition" (GameScreenStatBars.cpp).
    void DrawStatBars();
    // The columns collect and stack their windows, what does not fit in one going to the other;
    // every side window re-places its title buttons and refreshes.
    void UpdateSideWindows();
    void DockSideWindows();

public:
    // The selected chat text waiting for the link warning's answer.
    std::string pendingClipboardText;
    // What the program lends; the window, options and protocol below are its.
    GameScreenServices services;
    KWindow* window = nullptr;
    KGUI* gui = nullptr;
    Options* options = nullptr;
    Protocol* protocol = nullptr;

    std::unique_ptr<Map> map;
    // What the click handling reads of the client; lives as long as the handler.
    std::unique_ptr<ClickEnvironment> clickEnvironment;
    std::unique_ptr<ClickHandler> clickHandler;
    // What the action bar asks of the screen; lives as long as the bar.
    std::unique_ptr<ActionboxScreen> actionboxScreen;
    std::unique_ptr<Actionbox> actionbox;
    // What the "Actions" side window asks of the screen; outlives the side windows.
    std::unique_ptr<ActionsScreen> actionsScreen;
    std::unique_ptr<ExperienceCalculator> experienceCalculator;
    std::unique_ptr<Buffs> buffs;
    std::unique_ptr<TipMessages> tipMessages;

    // The stores as the protocol's posted work writes them; one set of references, made with the
    // stores, which live as long as the screen: every store message reaches them through it.
    ClientStores& GetStores();

    std::unique_ptr<HotkeyStore> hotkeyStore;
    std::unique_ptr<PremiumShopStore> premiumShopStore;
    std::unique_ptr<PlayerStore> playerStore;
    std::unique_ptr<EquipmentStore> equipmentStore;
    std::unique_ptr<InterfaceHintStore> interfaceHintStore;
    std::unique_ptr<LibraryStore> libraryStore;
    std::unique_ptr<CameraStore> cameraStore;
    std::unique_ptr<MinimapConnection> minimapConnection;
    std::unique_ptr<MinimapStore> minimapStore;
    std::unique_ptr<QuestStore> questStore;
    std::optional<ClientStores> stores;

    bool fightMode = false;
    // In fight mode, the first Return lets the chat line be typed into.
    bool chatLineActive = false;
    // KWindow::GetTicks of the last mouse move.
    uint32_t lastMouseMoveTick = 0;
    // KWindow::GetTicks when the world began to fade in; 0 before.
    uint32_t fadeInStart = 0;
    int mouseX = 0;
    int mouseY = 0;
    // The modifier bits of the last key, button or move event: those held when it happened. A
    // quick Ctrl+click may let Ctrl go in the event pump that brings the click, so the window's
    // key state is read too late for it.
    int32_t eventModifiers = 0;
    bool leftButtonHeld = false;
    // The press or release being handled fell on a window that closed before the game saw it.
    bool eventWindowGone = false;
    // Entry i is set while the key of direction i + 1 is held.
    std::array<bool, MovementDirections> heldDirections{};
    // The own creature's walking offset in pixels, refreshed at the start of every draw.
    int walkOffsetX = 0;
    int walkOffsetY = 0;

    // Owned by the GUI tree.
    TutorialOverlay* tutorialOverlay = nullptr;
    std::unique_ptr<TimedBanner> banner;
    std::unique_ptr<LootHint> lootHint;
    std::unique_ptr<ScreenEffectList> screenEffects;
    std::unique_ptr<SideColumn> leftColumn;
    std::unique_ptr<SideColumn> rightColumn;
    // The saved places of the side windows, the columns' widths and the action bar's size, kept
    // from the load to the save.
    std::unique_ptr<WindowLayout> windowLayout;

    // Every side window the screen built and every open container window.
    std::list<std::unique_ptr<SideWindow>> sideWindows;
    // The built side windows, borrowed from that list.
    Minimap* minimap = nullptr;
    Inventory* inventory = nullptr;
    CStatus* status = nullptr;
    Friends* friends = nullptr;
    Party* party = nullptr;
    PartyInvite* partyInvite = nullptr;
    Actions* actions = nullptr;
    FishingWindow* fishingWindow = nullptr;
    PetSideWindow* petSideWindow = nullptr;
    BattleWindow* battleWindow = nullptr;
    HouseSideWindow* houseSideWindow = nullptr;
    bool playerInHouse = false;
    HuntAnalyzerWindow* huntAnalyzerWindow = nullptr;
    PartyAnalyzerWindow* partyAnalyzerWindow = nullptr;

    int chatPanelHeight = InitialChatPanelHeight;
    // 0 while the chat panel's top edge is not dragged, else the pointer's offset below it plus 1.
    int chatEdgeGrab = 0;
    // Set while the screen shows a resize cursor.
    bool cursorChanged = false;
    // Owned by the GUI tree; made by the layout.
    GUITextbox* chatLine = nullptr;

    // The book, the resident dialogs and those made when first opened.
    std::unique_ptr<GameScreenDialogs> dialogs;
    std::unique_ptr<AnimatedTexts> animatedTexts;
    std::unique_ptr<Animation> animations;

private:
    // A parked window given the index, else a new one.
    std::unique_ptr<Container> MakeContainer(int index);
    // Parks the closed windows (deletes those past SpareContainerWindows kept): at the next frame,
    // or when a window opens, as it may take their ids or a parked one.
    void PutAwayClosedContainers();

    // Borrowed from the side-window list.
    std::array<Container*, ContainerSlots> containers{};
    // Parked, at most SpareContainerWindows.
    std::vector<std::unique_ptr<Container>> spareContainers;
    // Closed since the last frame, their dialogs still in the tree, closing.
    std::vector<std::unique_ptr<Container>> closedContainers;
};
