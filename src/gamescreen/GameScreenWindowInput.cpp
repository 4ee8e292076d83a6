// The game screen's input that reaches windows rather than the world:
//   OnWindowKey          Ctrl+C copies the chat's selection, Ctrl+Y opens the game masters'
//                        window, Ctrl+, the camera window
//   CopyChatSelection    the copy, behind a warning for links to other sites
//   StepBattleTarget     Space steps the battle list's target
//   OpenPrivateChannelAt a right press on a chat line no window covers asks for a channel with its
//                        sender
//   RightClickSideWindows, ScrollSideWindows   the right release and the wheel over side windows
//   RightPressTargetAt   the battle row, slot and side window a right press or release lies on
//   HoverWindows         the pointer's place for the windows that show what lies under it
//   RightPressRowMenus   the right press opens the row menus of the People and party windows
//   RightPressWindows    the right press for the windows that act on it after the game field
//   ShowItemOptionsMenu  the right-click menu of an item in the inventory or a container window:
//                        label a bag, look at the item, find it in the item library
#include "gamescreen/GameScreen.h"

#include "engine/KWindow.h"
#include "gamescreen/ChatSystem.h"
#include "gamescreen/GameScreenDialogs.h"
#include "gamescreen/InputRules.h"
#include "gui/GUIDialog.h"
#include "gui/GUIMenu.h"
#include "gui/GUIScrollbar.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/Actionbox.h"
#include "panels/BattleWindow.h"
#include "panels/Container.h"
#include "panels/Friends.h"
#include "panels/Inventory.h"
#include "panels/Party.h"
#include "panels/SideWindow.h"
#include "protocol/Protocol.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "world/Creature.h"
#include "world/ItemType.h"
#include "world/Map.h"
#include "world/Thing.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

constexpr const char* LinkWarningTitle = "Warning!";
constexpr const char* LinkWarningText =
    "Entering unofficial websites might lead\nto your account being hacked, be careful!";

// A chat text box's first line starts this far below its top.
constexpr int ChatLineTop = 1;

} // namespace

void GameScreen::OnWindowKey(int key) {
    bool ctrl = IsCtrlHeld();
    if (ctrl && key == 'c') {
        CopyChatSelection();
        return;
    }
    InputRules::WindowKeyFacts facts;
    facts.key = key;
    facts.ctrl = ctrl;
    facts.gmWindowOpen = dialogs->IsGMWindowOpen();
    if (const Creature* own = map->GetLocalPlayer().GetCreature())
        facts.walkThroughLevel = own->walkThroughLevel;
    facts.cameraWindowOpen = dialogs->IsCameraWindowOpen();
    switch (InputRules::DecideWindowKey(facts)) {
    case InputRules::WindowKey::GMWindow:
        dialogs->OpenGMWindow();
        break;
    case InputRules::WindowKey::CameraWindow:
        dialogs->OpenCameraWindow(*options, *cameraStore, [this] { UpdateLayout(); });
        break;
    case InputRules::WindowKey::None:
        break;
    }
}

void GameScreen::CopyChatSelection() {
    bool lineSelected = chatLine && !chatLine->GetSelectedText().empty();
    ChatChannel* active = ChatSystem::Instance()->GetActiveChannel();
    std::string selection = active && active->text ? active->text->GetSelectedText() : std::string();
    switch (InputRules::DecideCopy(lineSelected, selection, LooksLikeLink(selection), FindLink(selection))) {
    case InputRules::CopyKey::Copy:
        window->SetClipboardText(selection);
        break;
    case InputRules::CopyKey::Warn:
        pendingClipboardText = selection;
        dialogs->Confirm(LinkWarningTitle, LinkWarningText, [this] { window->SetClipboardText(pendingClipboardText); });
        break;
    case InputRules::CopyKey::Nothing:
        break;
    }
}

void GameScreen::StepBattleTarget(int key, bool otherTextBoxFocused) {
    InputRules::SpaceFacts facts;
    facts.spacebarOption = options->ReadInt(Settings::Spacebar);
    facts.fightMode = IsFightMode();
    facts.chatLineActive = IsChatLineActive();
    facts.otherTextBoxFocused = otherTextBoxFocused;
    facts.ctrl = IsCtrlHeld();
    facts.shift = IsShiftHeld();
    int step = InputRules::BattleTargetStep(key, facts);
    if (step != InputRules::NoTargetStep && battleWindow)
        battleWindow->TargetNext(step);
}

void GameScreen::OpenPrivateChannelAt(int x, int y) {
    ChatChannel* active = ChatSystem::Instance()->GetActiveChannel();
    GUITextbox* text = active ? active->text : nullptr;
    if (!text || !protocol || !text->ContainsWithEdges(x, y))
        return;
    // A window or a menu lying over the line keeps the press.
    GUIControl* top = gui->WindowAt(static_cast<float>(x), static_cast<float>(y));
    if (top && top != text)
        return;
    std::string name = InputRules::ChatSender(text->GetLineTextAt(std::max(0, y - text->y - ChatLineTop)));
    if (!name.empty())
        protocol->SendOpenChannel(ChatChannel::PrivateType, name);
}

void GameScreen::RightClickSideWindows(int x, int y) {
    for (const std::unique_ptr<SideWindow>& sideWindow : sideWindows)
        sideWindow->HandleRightClick(x, y);
}

GameScreen::RightPressTarget GameScreen::RightPressTargetAt(int x, int y) {
    RightPressTarget target;
    if (const Creature* creature = battleWindow ? battleWindow->CreatureAt(x, y) : nullptr)
        target.creature = creature->GetId();
    if (const ActionSlot* slot = actionbox->UncoveredSlotAt(x, y))
        target.slot = slot->index;
    for (const std::unique_ptr<SideWindow>& sideWindow : sideWindows) {
        GUIDialog* shown = sideWindow->ShownDialog();
        if (shown && shown->ContainsWithEdges(x, y) && sideWindow->IsTopmostAt(x, y)) {
            target.window = shown->serial;
            break;
        }
    }
    return target;
}

void GameScreen::ScrollSideWindows(int x, int y, int direction) {
    for (const std::unique_ptr<SideWindow>& sideWindow : sideWindows) {
        GUIDialog* shown = sideWindow->ShownDialog();
        if (shown && sideWindow->scrollbar && shown->ContainsWithEdges(x, y) && sideWindow->IsTopmostAt(x, y))
            sideWindow->scrollbar->ScrollBy(direction * sideWindow->scrollbar->step);
    }
}

void GameScreen::HoverWindows(int x, int y, bool dragging) {
    if (inventory)
        inventory->SetHoverPosition(x, y);
    if (battleWindow)
        battleWindow->OnMouseMove(x, y);
    // From the highest container slot down; the first whose items lie under the point ends it.
    for (auto it = containers.rbegin(); it != containers.rend(); ++it)
        if (*it && (*it)->OnMouseMove(x, y))
            break;
    if (dialogs)
        dialogs->HoverPlayerTrade(x, y, dragging);
}

void GameScreen::RightPressRowMenus(int x, int y) {
    if (friends)
        friends->ShowMenu(x, y);
    if (party)
        party->ShowMenu(x, y);
}

void GameScreen::RightPressWindows(int x, int y) {
    if (dialogs) {
        dialogs->RightPressMarket(x, y);
        dialogs->RightPressPlayerTrade(x, y);
    }
}

namespace {

// The item menu of the item windows.
enum ItemMenuEntry { EditEntry = 1, LookEntry = 2, LibraryEntry = 3 };
constexpr int MenuPadding = 6;
constexpr int MenuRowHeight = 20;
constexpr int MenuWidth = 140;
// Near the right edge the menu opens left of the pointer.
constexpr int RightEdgeRoom = 240;

// The item an item menu was opened for. Container and equipment slots change their things in
// place when the server refills them, so besides the reference the item's id and texts tell
// whether the slot still holds it.
class MenuItemSubject {
public:
    explicit MenuItemSubject(const Thing& thing)
        : ref(&thing), id(thing.GetId()), label(thing.labelText), autoloot(thing.thirdText) {}

    bool StillHeld() const {
        const Thing* thing = ref.Get();
        return thing && thing->GetId() == id && thing->labelText == label && thing->thirdText == autoloot;
    }

private:
    ThingRef ref;
    uint32_t id;
    std::string label;
    std::string autoloot;
};

} // namespace

void GameScreen::ShowItemOptionsMenu(int x, int y, Position position, Thing* thing) {
    auto* menu = new GUIMenu();
    int height = MenuPadding;
    // The rows act on the place only while it holds the item they were offered for.
    std::optional<MenuItemSubject> subject;
    if (thing)
        subject.emplace(*thing);
    const ItemType* type = thing ? thing->GetItemType() : nullptr;
    if (type && type->HasFlag(ItemFlag::Labelled)) {
        std::string label = thing->GetLabel();
        int icon = thing->GetLabelNumber();
        std::string autoloot = thing->thirdText;
        menu->AddItem(EditEntry, "Edit...", true, nullptr, [this, position, subject, label, icon, autoloot](int) {
            if (subject->StillHeld())
                dialogs->OpenItemEditDialog(position, label, icon, autoloot);
        });
        height += MenuRowHeight;
    }
    menu->AddItem(LookEntry, "Look", true, nullptr, [this, position, subject](int) {
        if (protocol && (!subject || subject->StillHeld()))
            protocol->SendLook(position);
    });
    height += MenuRowHeight;
    if (thing && thing->GetId() != 0) {
        int itemId = static_cast<int>(thing->GetId());
        menu->AddItem(LibraryEntry, "View in library", true, nullptr,
                      [this, itemId](int) { dialogs->ShowInItemLibrary(itemId); });
        height += MenuRowHeight;
    }
    int left = x < window->GetWidth() - RightEdgeRoom ? x : x - MenuWidth;
    menu->SetRect(left, y, MenuWidth, height);
    gui->AddControl(menu, true);
}
