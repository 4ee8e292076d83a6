// The game screen's input, after the GUI has seen each event:
//   OnEvent              keys, mouse moves, presses and releases of both buttons, the wheel
//   OnKeyDown            the chat's tab keys, Escape, Return and the chat line, the window keys,
//                        the key bindings (handed on to the action bar), then the chat's history
//                        keys or Space's battle target
//   OnHotkeyAction       the window and character actions of the bindings
//   OnMovementAction, ReleaseMovementKey, WalkHeldDirections   walking by held keys
#include "gamescreen/GameScreen.h"

#include "engine/InputEvent.h"
#include "engine/KWindow.h"
#include "gamescreen/ChatSystem.h"
#include "gamescreen/ClickHandler.h"
#include "gamescreen/ClickRules.h"
#include "gamescreen/EarthquakeScreenEffect.h"
#include "gamescreen/GameScreenDialogs.h"
#include "gamescreen/InputRules.h"
#include "gamescreen/TipMessages.h"
#include "panels/ActionsHost.h"
#include "gui/GUISelect.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/Actionbox.h"
#include "panels/BattleWindow.h"
#include "panels/ExperienceCalculator.h"
#include "panels/SideColumn.h"
#include "protocol/Protocol.h"
#include "settings/KeybindAction.h"
#include "settings/KeybindTable.h"
#include "settings/Keybinds.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "stores/CameraStore.h"
#include "stores/HotkeyStore.h"
#include "world/Map.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Return in the "Log" channel shakes the map this long.
constexpr int LogShakeMs = 100;

bool IsAction(const KeybindAction& action, const char* category, const char* name) {
    return action.category == category && action.name == name;
}

// A text box or list that takes typed keys itself: typing there never walks.
bool TakesTyping(const GUIControl* control) {
    if (dynamic_cast<const GUISelect*>(control))
        return true;
    auto* textbox = dynamic_cast<const GUITextbox*>(control);
    return textbox && !textbox->HasFlag(GUIControlFlag::ReadOnly);
}

// Tab and Shift+Tab: the chat's next or previous tab, and the chat line gets the keyboard.
void SwitchChatTab(bool previous, KGUI& gui, GUITextbox* chatLine) {
    if (previous)
        ChatSystem::Instance()->PreviousChannel();
    else
        ChatSystem::Instance()->NextChannel();
    gui.focus = chatLine;
}

// Shift+Up and Shift+Down: an older or newer line sent in the active channel into the chat line.
void StepChatHistory(bool newer, GUITextbox* chatLine) {
    ChatChannel* active = ChatSystem::Instance()->GetActiveChannel();
    if (active && chatLine)
        chatLine->SetText(active->StepHistory(newer));
}

} // namespace

void GameScreen::OnEvent(const InputEvent& event) {
    int x = event.a;
    int y = event.b;
    if (CarriesModifiers(event.type))
        eventModifiers = event.c;
    // Only what ends a press still happens for one whose window has gone.
    eventWindowGone = event.window != 0 && !gui->IsWindowOpen(event.window);
    std::optional<KGUI::RecordedPointer> recorded;
    if (CarriesPointerWindow(event.type))
        recorded.emplace(*gui, x, y, event.window);
    switch (event.type) {
    case EventKeyDown:
        OnKeyDown(event);
        break;
    case EventKeyUp:
        Keybinds::Release(event);
        break;
    case EventMouseMove: {
        lastMouseMoveTick = static_cast<uint32_t>(KWindow::GetTicks());
        bool dragging = !ClickRules::IsNothing(clickHandler->GetPressedPosition());
        HoverWindows(x, y, dragging);
        HitTest(x, y, dragging, false);
        // A slot shows pressed while the left button is held over it, wherever the press began.
        actionbox->OnMouseMove(x, y, leftButtonHeld);
        map->SetMousePosition(x, y);
        clickHandler->OnMouseMove(x, y);
        mouseX = x;
        mouseY = y;
        break;
    }
    case EventLeftDown:
        leftButtonHeld = true;
        // An open book, the experience panel or a tip's box uses the press up.
        if (eventWindowGone)
            break;
        if (!event.takenByGui && !dialogs->OnBookClick(x, y) && !ExperiencePanelTakes(x, y, true) &&
            !TipTakes(x, y)) {
            // A press on a resize edge begins resizing and nothing else.
            if (HitTest(x, y, false, true))
                break;
            clickHandler->OnLeftDown(x, y);
            if (battleWindow)
                battleWindow->OnClick(x, y);
            actionbox->OnMouseDown(x, y);
        }
        DropFocusOffTheMap(event);
        break;
    case EventLeftUp:
        leftButtonHeld = false;
        chatEdgeGrab = 0;
        leftColumn->dragging = false;
        rightColumn->dragging = false;
        if (!TakesTyping(gui->focus))
            gui->focus = gui->FindScreenControl<GUITextbox>(ChatLineId);
        clickHandler->OnLeftUp(x, y);
        if (eventWindowGone)
            actionbox->EndPress();
        else
            actionbox->OnMouseUp(x, y);
        break;
    case EventRightDown:
        rightPress = {};
        if (eventWindowGone || ExperiencePanelTakes(x, y, false))
            break;
        rightPress = RightPressTargetAt(x, y);
        RightPressRowMenus(x, y);
        clickHandler->OnRightDown(x, y);
        RightPressWindows(x, y);
        OpenPrivateChannelAt(x, y);
        break;
    case EventRightUp: {
        RightPressTarget pressed = std::exchange(rightPress, RightPressTarget{});
        RightPressTarget released = eventWindowGone ? RightPressTarget{} : RightPressTargetAt(x, y);
        if (battleWindow && pressed.creature != 0 && released.creature == pressed.creature)
            battleWindow->FollowAt(x, y);
        if (pressed.slot >= 0 && released.slot == pressed.slot)
            actionbox->OnRightClick(x, y);
        clickHandler->OnRightUp(x, y);
        if (pressed.window != 0 && released.window == pressed.window)
            RightClickSideWindows(x, y);
        break;
    }
    case EventWheel:
        if (!eventWindowGone)
            ScrollSideWindows(x, y, event.c);
        break;
    default:
        break;
    }
    eventWindowGone = false;
}

// Not drawn while the camera records, the panel takes no press there either.
bool GameScreen::ExperiencePanelTakes(int x, int y, bool left) {
    return !cameraStore->recording && experienceCalculator->OnClick(x, y, left);
}

bool GameScreen::TipTakes(int x, int y) {
    GUIControl* under = gui->ControlAt(static_cast<float>(x), static_cast<float>(y));
    return (!under || under == gui->root) &&
           tipMessages->OnPress(x, y, MapTextPlacement(), static_cast<uint32_t>(KWindow::GetTicks()));
}

void GameScreen::DropFocusOffTheMap(const InputEvent& press) {
    // What had the keyboard when the press came, and has it still: a later event of the pump may
    // have given it to another box since.
    const KeyboardFacts& keyboard = press.keyboard;
    bool typingElsewhere = keyboard.holder == KeyHolder::List ||
                           (keyboard.holder == KeyHolder::TextBox && keyboard.holderId != ChatLineId);
    KeyboardFacts now = gui->KeyboardNow();
    if (!typingElsewhere || now.holder != keyboard.holder || now.holderId != keyboard.holderId)
        return;
    // A press on anything of the GUI lying over the map, a window's face or a box, is not on it.
    if (gui->OpenWindowAt(press.a, press.b))
        return;
    Position square = clickHandler->ResolvePosition(press.a, press.b, true);
    if (square.x != 0 && ClickRules::IsOnMap(square) && square.y != 0)
        gui->focus = nullptr;
}

void GameScreen::OnKeyDown(const InputEvent& event) {
    int key = event.a;
    using InputRules::ChatKey;
    ChatKey chatKey = InputRules::DecideChatKey(key, IsShiftHeld());
    if (chatKey == ChatKey::NextChannel || chatKey == ChatKey::PreviousChannel)
        SwitchChatTab(chatKey == ChatKey::PreviousChannel, *gui, chatLine);
    switch (key) {
    case SDLK_ESCAPE:
        clickHandler->Stop(true);
        map->CancelSpellCursor();
        break;
    case SDLK_RETURN:
        if (!OnReturn(event.takenByGui))
            return;
        break;
    default:
        break;
    }
    OnWindowKey(key);
    // What had the keyboard when the key came: the GUI's focus may have moved since, by a later
    // event of the same pump.
    const KeyboardFacts& keyboard = event.keyboard;
    bool otherHolder = keyboard.holderId != ChatLineId;
    Map::Rect view = map->GetViewRect();
    InputRules::BindingFacts facts;
    facts.key = key;
    facts.fightMode = IsFightMode();
    facts.chatLineActive = IsChatLineActive();
    facts.standalone = Keybinds::IsStandaloneKey(key, static_cast<uint16_t>(event.c));
    facts.moveItemsOpen = keyboard.bindingsHeld;
    facts.otherTextFocused =
        otherHolder && (keyboard.holder == KeyHolder::TextBox || keyboard.holder == KeyHolder::List);
    facts.keyCaptured = keyboard.holder == KeyHolder::Capture;
    // Asked of the wheel's steps alone, which record the window under the pointer as they came.
    facts.pointerOverMap = mouseX >= view.left && mouseX <= view.right && mouseY >= view.top &&
                           mouseY <= view.bottom && event.window == 0;
    if (InputRules::LooksUpBindings(facts))
        if (KeybindAction* action = Keybinds::FindPressed(event)) {
            OnHotkeyAction(action);
            actionbox->UseSlotByKey(action);
        }
    // A focused list stops the bindings but not Space's target step; a text box types the blank.
    bool otherTextBoxFocused = otherHolder && keyboard.holder == KeyHolder::TextBox;
    if (chatKey == ChatKey::OlderLine || chatKey == ChatKey::NewerLine)
        StepChatHistory(chatKey == ChatKey::NewerLine, chatLine);
    else
        StepBattleTarget(key, otherTextBoxFocused);
    dialogs->SetMoveItemsKeyTime(static_cast<int>(KWindow::GetTicks()));
}

bool GameScreen::OnReturn(bool pressedButton) {
    auto* line = gui->FindScreenControl<GUITextbox>(ChatLineId);
    switch (InputRules::DecideReturn(pressedButton, IsLogChannelActive(), fightMode, chatLineActive)) {
    case InputRules::ReturnKey::Ignore:
        return false;
    case InputRules::ReturnKey::Shake:
        AddScreenEffect(std::make_unique<EarthquakeScreenEffect>(*map, LogShakeMs, 0));
        chatLineActive = false;
        break;
    case InputRules::ReturnKey::OpenTyping:
        chatLineActive = true;
        break;
    case InputRules::ReturnKey::Send:
        if (line && !line->GetText().empty() && protocol) {
            protocol->SendTalk(line->GetText(), "");
            if (ChatChannel* active = ChatSystem::Instance()->GetActiveChannel())
                active->PushHistory(line->GetText());
            line->SetText("");
        }
        chatLineActive = false;
        break;
    }
    return true;
}

void GameScreen::OpenHotkeyOptions(KeybindAction* action) {
    services.openHotkeyOptions(action);
}

void GameScreen::RunWindowCommand(ActionsCommand command) {
    switch (command) {
    case ActionsCommand::QuestLog:
        dialogs->ToggleQuestLog();
        break;
    case ActionsCommand::Options:
        services.openOptions();
        break;
    case ActionsCommand::Report:
        dialogs->OpenReportDialog();
        break;
    case ActionsCommand::HuntAnalyzer:
        ToggleHuntAnalyzer();
        break;
    case ActionsCommand::PartyAnalyzer:
        TogglePartyAnalyzer();
        break;
    case ActionsCommand::PremiumCardShop:
        dialogs->OpenPremiumShop(true);
        break;
    case ActionsCommand::GoldShop:
        dialogs->OpenPremiumShop(false);
        break;
    case ActionsCommand::Bestiary:
        dialogs->ToggleBestiary();
        break;
    case ActionsCommand::ItemLibrary:
        dialogs->ToggleItemLibrary();
        break;
    case ActionsCommand::Spells:
        dialogs->OpenSpellLibrary();
        break;
    case ActionsCommand::Pets:
        dialogs->TogglePetShop();
        break;
    case ActionsCommand::Talents:
        dialogs->ToggleTalents();
        break;
    case ActionsCommand::Subclasses:
        dialogs->ToggleSubclassWindow();
        break;
    case ActionsCommand::TalentsLibrary:
        dialogs->ToggleTalentsLibrary();
        break;
    }
}

void GameScreen::OnHotkeyAction(KeybindAction* action) {
    if (IsAction(*action, "Windows", "Bestiary")) {
        RunWindowCommand(ActionsCommand::Bestiary);
    } else if (IsAction(*action, "Windows", "World Map")) {
        dialogs->ToggleWorldMap();
    } else if (IsAction(*action, "Character", "Log out")) {
        if (protocol)
            protocol->SendLogout();
    } else if (IsAction(*action, "Windows", "Send Report")) {
        RunWindowCommand(ActionsCommand::Report);
    } else if (IsAction(*action, "Windows", "Item Library")) {
        RunWindowCommand(ActionsCommand::ItemLibrary);
    } else if (IsAction(*action, "Windows", "Talents")) {
        RunWindowCommand(ActionsCommand::Talents);
    } else if (IsAction(*action, "Windows", "Options")) {
        RunWindowCommand(ActionsCommand::Options);
    } else if (IsAction(*action, "Hotkeys", "Expand Slots")) {
        hotkeyStore->ToggleExpanded();
    } else if (IsAction(*action, "Windows", "Guild")) {
        if (protocol)
            protocol->SendGuildWindowRequest();
    } else if (IsAction(*action, "Windows", "Quest Log")) {
        RunWindowCommand(ActionsCommand::QuestLog);
    } else if (IsAction(*action, "Character", "Toggle Fight Mode")) {
        fightMode = !fightMode;
        chatLineActive = false;
        gui->focus = gui->FindScreenControl<GUITextbox>(ChatLineId);
    } else if (IsAction(*action, "Character", "Take Screenshot")) {
        services.takeScreenshot();
    } else if (IsAction(*action, "Windows", "Hunt Analyzer")) {
        RunWindowCommand(ActionsCommand::HuntAnalyzer);
    } else if (IsAction(*action, "Windows", "Party Analyzer")) {
        RunWindowCommand(ActionsCommand::PartyAnalyzer);
    } else {
        OnMovementAction(action);
    }
}

void GameScreen::OnMovementAction(KeybindAction* action) {
    auto found = std::find(MovementKeybinds.begin(), MovementKeybinds.end(), action);
    if (found == MovementKeybinds.end())
        return;
    heldDirections[static_cast<size_t>(found - MovementKeybinds.begin())] = true;
    WalkHeldDirections();
}

void GameScreen::ReleaseMovementKey(KeybindAction* action) {
    auto found = std::find(MovementKeybinds.begin(), MovementKeybinds.end(), action);
    if (found != MovementKeybinds.end())
        heldDirections[static_cast<size_t>(found - MovementKeybinds.begin())] = false;
}

void GameScreen::WalkHeldDirections() {
    int direction = InputRules::HeldDirection(heldDirections, options->ReadBool(Settings::DiagonalWalking));
    if (direction == 0)
        return;
    bool turnOnly = InputRules::IsTurnOnly(IsCtrlHeld(), IsShiftHeld(), options->ReadInt(Settings::Spacebar),
                                           window->IsKeyDown(SDLK_SPACE));
    map->GetLocalPlayer().Walk(direction, turnOnly);
}

bool GameScreen::IsCtrlHeld() const {
    return (eventModifiers & ModCtrl) != 0;
}

bool GameScreen::IsShiftHeld() const {
    return (eventModifiers & ModShift) != 0;
}
