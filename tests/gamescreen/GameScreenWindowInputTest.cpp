// Input of the started game screen that reaches windows: Ctrl+C on the chat with its link
// warning, the game masters' and camera windows, Space on the battle list, Return in "Log",
// the bound keys handed to the action bar, the left click on its slots and its slot menu beside
// the action editor, a right press on a chat line (none through a window over it), the right
// release (acting only where its press began) and the wheel over side windows, the pointer's
// moves and presses for the windows that watch it, the libraries' openers, whose second press
// takes the window away at once, and the bestiary handing the keyboard back to the chat line.
#include "DevServer.h"
#include "HeldKey.h"
#include "ScopedItemTypes.h"
#include "SdlEvents.h"
#include "GameDialogsOf.h"
#include "EnteredGameScreen.h"
#include "WaitUntil.h"
#include "app/OptionsDialog.h"
#include "app/OptionsHotkeysControl.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/items_economy/ActionWindow.h"
#include "dialogs/items_economy/AllSpellsWindow.h"
#include "dialogs/items_economy/ItemEditDialog.h"
#include "dialogs/items_economy/ItemLibraryWindow.h"
#include "dialogs/items_economy/QuestDialog.h"
#include "dialogs/library_social/BestiaryWindow.h"
#include "dialogs/library_social/BestiaryWindowHeader.h"
#include "dialogs/library_social/CameraWindow.h"
#include "dialogs/library_social/ConfirmDialog.h"
#include "dialogs/library_social/GMWindow.h"
#include "dialogs/library_social/PetShopDialog.h"
#include "dialogs/library_social/SubclassWindow.h"
#include "dialogs/library_social/TalentsLibraryWindow.h"
#include "engine/KWindow.h"
#include "gamescreen/ChatSystem.h"
#include "gamescreen/ClickHandler.h"
#include "gamescreen/ScreenEffect.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIMenu.h"
#include "gui/GUIScrollbar.h"
#include "gui/GUISelect.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/Actionbox.h"
#include "panels/ActionsHost.h"
#include "panels/BattleWindow.h"
#include "panels/Container.h"
#include "panels/HuntAnalyzerWindow.h"
#include "panels/IconPicker.h"
#include "panels/Inventory.h"
#include "panels/Party.h"
#include "panels/PartyAnalyzerWindow.h"
#include "panels/PetSideWindow.h"
#include "panels/SideWindow.h"
#include "protocol/ClientOpcode.h"
#include "protocol/ContainerContent.h"
#include "settings/KeybindAction.h"
#include "settings/KeybindTable.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "stores/HotkeyStore.h"
#include "stores/InterfaceHintStore.h"
#include "stores/PlayerStore.h"
#include "world/CreatureFlags.h"
#include "world/ItemType.h"
#include "world/Thing.h"

#include <SDL.h>
#include <algorithm>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <tuple>
#include <nlohmann/json.hpp>

namespace {

constexpr int CtrlBits = ModCtrl | ModLeftCtrl;

class GameScreenWindowInputTest : public ConnectedGameScreen {
protected:
    ChatChannel& Channel(const char* name) {
        return *ChatSystem::Instance()->FindChannel(ChatChannel::ServerType, name);
    }

    // A creature the battle list shows, on a square of the floor.
    void AddFighter(uint32_t id, Position where) {
        auto creature = std::make_unique<Creature>();
        creature->SetId(id);
        creature->SetName("Rat");
        creature->SetPosition(where);
        creature->SetCreatureFlags(CreatureFlag::Monster);
        Creature* added = creature.get();
        screen->map->AddCreature(std::move(creature));
        screen->map->GetTile(where)->AddThing(added);
    }

    // The ids (hex, as sent) of the creatures the attack requests the server logged name.
    std::vector<std::string> AttackedIds() {
        std::vector<std::string> ids;
        for (const std::string& payload : LoggedPayloads(server, static_cast<int>(ClientOpcode::Attack)))
            ids.push_back(payload.substr(2, 8));
        return ids;
    }

    // Edit Item for a labelled bag, chosen in the bag's item menu and shown by a frame.
    void OpenEditItem() {
        constexpr uint16_t Bag = 1002;
        types.Add(Bag, ItemFlag::Labelled);
        Thing bag;
        bag.SetId(Bag);
        bag.labelText = "herbs";
        screen->ShowItemOptionsMenu(100, 200, {0xFFFF, 0, 3}, &bag);
        dynamic_cast<GUIMenu*>(gui->openMenu)->items.front().action(1);
        client.RunOneFrame();
    }
};

// A side window with a dialog of its own, which notes the right clicks it gets.
class NotingSideWindow : public SideWindow {
public:
    static constexpr int WindowId = 7001;

    explicit NotingSideWindow(KGUI& owner) {
        gui = &owner;
        SetDialog(new GUIDialog);
        dialog->id = WindowId;
        dialog->SetRect(600, 100, 160, 200);
        owner.AddControl(dialog, true);
        scrollbar = new GUIScrollbar;
        scrollbar->SetMax(100);
        scrollbar->SetStep(10);
        dialog->AddChild(scrollbar, true);
    }

    std::vector<std::pair<int, int>> rightClicks;

protected:
    void OnRightClick(int x, int y) override { rightClicks.emplace_back(x, y); }
};



TEST_F(GameScreenWindowInputTest, CtrlCCopiesTheChatSelectionAndWarnsBeforeOtherSitesLinks) {
    struct Case {
        const char* line;
        bool warns;
    };
    const Case cases[] = {
        {"meet me at the well", false},
        {"https://www.talvrin.com/news", false},
        {"free gold at evil.com", true},
    };
    GUITextbox& text = *Channel("Main").text;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        client.App().GetWindow()->SetClipboardText("before");
        text.SetText(c.line);
        text.SelectAll();
        Tap('c', CtrlBits);
        if (!c.warns) {
            EXPECT_EQ(gui->FindControl(ConfirmDialog::WindowId), nullptr);
            EXPECT_EQ(client.App().GetWindow()->GetClipboardText(), c.line);
            continue;
        }
        EXPECT_EQ(client.App().GetWindow()->GetClipboardText(), "before") << "nothing before the answer";
        auto* warning = dynamic_cast<GUIDialog*>(gui->FindControl(ConfirmDialog::WindowId));
        ASSERT_NE(warning, nullptr);
        EXPECT_EQ(warning->title, "Warning!");
        // The window's buttons: "OK", then "Cancel". Cancelling copies nothing.
        std::list<GUIControl*> children = warning->GetChildren();
        std::vector<GUIControl*> buttons(children.begin(), children.end());
        client.Click(*buttons.back());
        client.RunOneFrame();
        EXPECT_EQ(gui->FindControl(ConfirmDialog::WindowId), nullptr);
        EXPECT_EQ(client.App().GetWindow()->GetClipboardText(), "before");
        Tap('c', CtrlBits);
        warning = dynamic_cast<GUIDialog*>(gui->FindControl(ConfirmDialog::WindowId));
        ASSERT_NE(warning, nullptr);
        children = warning->GetChildren();
        buttons.assign(children.begin(), children.end());
        client.Click(*buttons[buttons.size() - 2]);
        client.RunOneFrame();
        EXPECT_EQ(client.App().GetWindow()->GetClipboardText(), c.line);
    }
    // A selection in the chat line is the chat line's own to copy.
    client.App().GetWindow()->SetClipboardText("before");
    screen->chatLine->SetText("mine");
    screen->chatLine->SelectAll();
    Tap('c', CtrlBits);
    EXPECT_EQ(client.App().GetWindow()->GetClipboardText(), "before");
}

TEST_F(GameScreenWindowInputTest, CtrlYOpensTheGameMastersWindowOnceForGameMastersOnly) {
    Own().walkThroughLevel = 2;
    Tap('y', CtrlBits);
    EXPECT_EQ(gui->FindControl(GMWindow::WindowId), nullptr);

    Own().walkThroughLevel = 3;
    Tap('y', CtrlBits);
    auto* window = dynamic_cast<GUIDialog*>(gui->FindControl(GMWindow::WindowId));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title, "GM Window");
    EXPECT_NE(gui->FindControl(GMWindow::TextId), nullptr);
    GMWindow* kept = DialogsOf(*screen).gmWindow.get();
    Tap('y', CtrlBits);
    EXPECT_EQ(DialogsOf(*screen).gmWindow.get(), kept) << "one window at a time";

    ASSERT_TRUE(client.Click(GMWindow::CloseButtonId));
    client.RunOneFrame();
    EXPECT_EQ(gui->FindControl(GMWindow::WindowId), nullptr);
    EXPECT_EQ(DialogsOf(*screen).gmWindow, nullptr);
    Tap('y', ModCtrl | ModRightCtrl);
    EXPECT_NE(gui->FindControl(GMWindow::WindowId), nullptr)
        << "opens again once closed, by either Control key";
}

TEST_F(GameScreenWindowInputTest, CtrlCommaOpensOneCameraWindowCentredThatClosesAndOpensAgain) {
    Tap(',');
    client.RunOneFrame();
    EXPECT_EQ(gui->FindControl(CameraWindow::WindowId), nullptr) << "not without Control";
    Tap(',', ModCtrl | ModRightCtrl);
    Tap(',', CtrlBits);
    client.RunOneFrame();
    auto* camera = dynamic_cast<CameraWindow*>(gui->FindControl(CameraWindow::WindowId));
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->title, "Camera Controls");
    int count = 0;
    for (GUIControl* window : gui->root->children)
        count += window->id == CameraWindow::WindowId;
    EXPECT_EQ(count, 1);
    KWindow& window = *client.App().GetWindow();
    EXPECT_EQ(camera->x + camera->width / 2, window.GetWidth() / 2);
    EXPECT_EQ(camera->y + camera->height / 2, window.GetHeight() / 2);

    GUIControl* close = camera->FindById(CameraWindow::CloseId);
    ASSERT_NE(close, nullptr);
    client.Click(*close);
    client.RunOneFrame();
    client.RunOneFrame();
    EXPECT_EQ(gui->FindControl(CameraWindow::WindowId), nullptr);
    Tap(',', CtrlBits);
    client.RunOneFrame();
    EXPECT_NE(gui->FindControl(CameraWindow::WindowId), nullptr) << "opens again once closed";
}

// Ctrl+"," handed to the game screen while the Camera Controls it follows are closing: the key
// opens them afresh, where the closing copy would have counted as open and taken the key with it.
TEST_F(GameScreenWindowInputTest, CtrlCommaWhileTheCameraControlsCloseOpensThemAfresh) {
    Tap(',', CtrlBits);
    client.RunOneFrame();
    auto* closing = gui->FindWindow<CameraWindow>(CameraWindow::WindowId);
    ASSERT_NE(closing, nullptr);
    client.Click(*closing->FindById(CameraWindow::CloseId));
    ASSERT_TRUE(closing->IsClosing());
    Tap(',', CtrlBits);
    client.RunOneFrame();
    auto* camera = gui->FindWindow<CameraWindow>(CameraWindow::WindowId);
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->IsClosing());
}

TEST_F(GameScreenWindowInputTest, SpaceStepsTheBattleTargetInFightMode) {
    AddFighter(20, {Start.x + 1, Start.y, Start.z});
    AddFighter(21, {Start.x + 2, Start.y + 2, Start.z});
    client.App().GetOptions()->WriteInt(Settings::Spacebar, 1);
    screen->fightMode = true;
    Tap(' ');
    screen->map->attackTarget = 20;
    Tap(' ');
    screen->map->attackTarget = 21;
    Tap(' ');
    Tap(' ', CtrlBits);
    screen->fightMode = false;
    Tap(' ');
    std::vector<std::string> attacked;
    ASSERT_TRUE(WaitUntil([&] {
        attacked = AttackedIds();
        return attacked.size() >= 4;
    }));
    // None yet, then after the first, after the last (wrapping round) and the first asked for;
    // typing a blank out of fight mode attacks nobody.
    EXPECT_EQ(attacked, (std::vector<std::string>{"14000000", "15000000", "14000000", "14000000"}));
}

// A focused list keeps Space's target step; a focused text box other than the chat line types it.
TEST_F(GameScreenWindowInputTest, SpaceStepsTheBattleTargetWithAListFocusedButNotAnotherTextBox) {
    AddFighter(20, {Start.x + 1, Start.y, Start.z});
    AddFighter(21, {Start.x + 2, Start.y + 2, Start.z});
    auto* list = new GUISelect;
    auto* textbox = new GUITextbox;
    gui->AddControl(list, false);
    gui->AddControl(textbox, false);
    client.App().GetOptions()->WriteInt(Settings::Spacebar, 1);
    screen->fightMode = true;
    gui->focus = list;
    Tap(' ');
    screen->map->attackTarget = 20;
    gui->focus = textbox;
    Tap(' ');
    gui->focus = list;
    Tap(' ', CtrlBits);
    gui->focus = nullptr;
    std::vector<std::string> attacked;
    ASSERT_TRUE(WaitUntil([&] {
        attacked = AttackedIds();
        return attacked.size() >= 2;
    }));
    // The first with the list focused, none with the text box, then the first asked for with Ctrl.
    EXPECT_EQ(attacked, (std::vector<std::string>{"14000000", "14000000"}));
}

TEST_F(GameScreenWindowInputTest, APressOnABattleRowAttacksItsCreature) {
    AddFighter(20, {Start.x + 1, Start.y, Start.z});
    AddFighter(21, {Start.x + 2, Start.y + 2, Start.z});
    client.RunOneFrame();
    const GUIDialog* battle = screen->battleWindow->ShownDialog();
    ASSERT_NE(battle, nullptr);
    // The second row: the farther creature.
    int x = battle->x + 40;
    int y = battle->y + 28 + BattleWindow::RowHeight + 10;
    ASSERT_EQ(screen->battleWindow->CreatureAt(x, y), screen->map->GetCreature(21));
    Pointer(EventLeftDown, x, y);
    Pointer(EventLeftUp, x, y);
    std::vector<std::string> attacked;
    ASSERT_TRUE(WaitUntil([&] {
        attacked = AttackedIds();
        return !attacked.empty();
    }));
    EXPECT_EQ(attacked, (std::vector<std::string>{"15000000"}));
}

// A right release acts only on what the right press began on: a right drag that ends on a battle
// row follows nobody, one that ends on an action-bar slot opens no slot menu and one that ends on
// a side window reaches it not, unless the press began on the same row, slot or window.
TEST_F(GameScreenWindowInputTest, ARightReleaseActsOnlyOnWhatTheRightPressBeganOn) {
    AddFighter(20, {Start.x + 1, Start.y, Start.z});
    AddFighter(21, {Start.x + 2, Start.y + 2, Start.z});
    auto owned = std::make_unique<NotingSideWindow>(*gui);
    NotingSideWindow& side = *owned;
    screen->sideWindows.push_back(std::move(owned));
    client.RunOneFrame();
    const GUIDialog* battle = screen->battleWindow->ShownDialog();
    ASSERT_NE(battle, nullptr);
    using Point = std::pair<int, int>;
    const Point row20{battle->x + 40, battle->y + 28 + 10};
    const Point row21{battle->x + 40, battle->y + 28 + BattleWindow::RowHeight + 10};
    ASSERT_EQ(screen->battleWindow->CreatureAt(row20.first, row20.second), screen->map->GetCreature(20));
    ASSERT_EQ(screen->battleWindow->CreatureAt(row21.first, row21.second), screen->map->GetCreature(21));
    auto slotPoint = [&](int slot) {
        const ActionSlot& shown = screen->actionbox->slots[slot];
        return Point{static_cast<int>(shown.x) + 17, static_cast<int>(shown.y) + 17};
    };
    ASSERT_TRUE(screen->actionbox->slots[1].visible);
    const Point sideTop{610, 150};
    const Point sideFoot{700, 250};
    struct Case {
        const char* name;
        Point from;
        Point to;
        int followed;
        bool slotMenu;
        size_t sideClicks;
    };
    // What one ends on the later ones keep: the follow and the open slot menu.
    const Case cases[] = {
        {"another row to a row", row20, row21, 0, false, 0},
        {"a slot to a row", slotPoint(1), row21, 0, false, 0},
        {"the side window to a row", sideTop, row21, 0, false, 0},
        {"another slot to a slot", slotPoint(1), slotPoint(0), 0, false, 0},
        {"a row to a slot", row21, slotPoint(0), 0, false, 0},
        {"a slot to the side window", slotPoint(0), sideTop, 0, false, 0},
        {"a row to the side window", row21, sideTop, 0, false, 0},
        {"the same row", row21, row21, 21, false, 0},
        {"the same side window", sideTop, sideFoot, 21, false, 1},
        {"the same slot", slotPoint(0), slotPoint(0), 21, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pointer(EventRightDown, c.from.first, c.from.second);
        screen->OnEvent({EventMouseMove, c.to.first, c.to.second, 0});
        Pointer(EventRightUp, c.to.first, c.to.second);
        EXPECT_EQ(screen->clickHandler->GetFollowTarget(), c.followed);
        EXPECT_EQ(gui->openMenu != nullptr, c.slotMenu);
        EXPECT_EQ(screen->actionbox->menuOpen, c.slotMenu);
        EXPECT_EQ(side.rightClicks.size(), c.sideClicks);
    }
}

TEST_F(GameScreenWindowInputTest, ReturnInTheLogChannelShakesTheMapAndSendsNothing) {
    ChatSystem::Instance()->SelectChannel(&Channel("Log"));
    screen->chatLine->SetText("unsent");
    Tap(SDLK_RETURN);
    EXPECT_EQ(screen->chatLine->GetText(), "unsent");
    EXPECT_FALSE(screen->chatLineActive);
    ASSERT_EQ(screen->screenEffects->Size(), 1u);
    // Drawn at once, well within its 100 ms.
    screen->screenEffects->Draw(*client.App().GetWindow(), 0, 0, 1, 1);
    EXPECT_TRUE(screen->map->shaking);
}

// Enter presses Edit Item's Save, which closes the window after the event pump, before the game
// screen takes the same Enter: the server gets the bag's new label and never the chat line's text.
TEST_F(GameScreenWindowInputTest, EnterOnEditItemSavesTheBagAndLeavesTheChatLineUnsent) {
    OpenEditItem();
    ASSERT_NE(gui->FindWindow(ItemEditDialog::WindowId), nullptr);
    ASSERT_EQ(gui->defaultButtonId, ItemEditDialog::SaveId);
    screen->chatLine->SetText("unsent");
    SdlEvents::Push({SdlEvents::Key(SDL_KEYDOWN, SDLK_RETURN), SdlEvents::Key(SDL_KEYUP, SDLK_RETURN)});
    client.RunOneFrame();
    EXPECT_EQ(gui->FindWindow(ItemEditDialog::WindowId), nullptr);
    EXPECT_EQ(screen->chatLine->GetText(), "unsent");
    ASSERT_TRUE(WaitUntil(
        [&] { return LoggedPayloads(server, static_cast<int>(ClientOpcode::ItemEdit)).size() == 1; }));
    EXPECT_EQ(LoggedPayloads(server, static_cast<int>(ClientOpcode::Talk)).size(), 0u);
}

// Two Enters in one pump: the first presses Save, which closes the window; the second finds it
// closing and presses nothing, so the server gets the bag's label once.
TEST_F(GameScreenWindowInputTest, TwoEntersInOnePumpSaveEditItemOnce) {
    OpenEditItem();
    ASSERT_NE(gui->FindWindow(ItemEditDialog::WindowId), nullptr);
    const std::vector<SDL_Event> enter{SdlEvents::Key(SDL_KEYDOWN, SDLK_RETURN), SdlEvents::Key(SDL_KEYUP, SDLK_RETURN)};
    SdlEvents::Push(enter);
    SdlEvents::Push(enter);
    client.RunOneFrame();
    EXPECT_EQ(gui->FindWindow(ItemEditDialog::WindowId), nullptr);
    ASSERT_TRUE(WaitUntil(
        [&] { return LoggedPayloads(server, static_cast<int>(ClientOpcode::ItemEdit)).size() >= 1; }));
    client.RunOneFrame();
    EXPECT_EQ(LoggedPayloads(server, static_cast<int>(ClientOpcode::ItemEdit)).size(), 1u);
}

// Enter is the game's unless it pressed a button: a default button Enter passes by, hidden or
// disabled, leaves it to open the chat line in fight mode; one it presses keeps it.
TEST_F(GameScreenWindowInputTest, EnterThatPressedNoButtonOpensTheChatLineInFightMode) {
    struct Case {
        const char* name;
        uint32_t flags;
        bool typing;
    };
    const Case cases[] = {
        {"hidden", GUIControlFlag::Hidden, true},
        {"disabled", GUIControlFlag::Disabled, true},
        {"pressable", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* dialog = new GUIDialog;
        dialog->id = 7002;
        dialog->SetRect(100, 100, 120, 80);
        auto* button = new GUIButton;
        button->id = 7003;
        button->SetRect(110, 140, 95, 25);
        button->AddFlags(c.flags);
        int presses = 0;
        button->onClick = [&presses](int, int) { ++presses; };
        dialog->AddChild(button, true);
        gui->AddControl(dialog, true);
        gui->defaultButtonId = button->id;
        screen->fightMode = true;
        screen->chatLineActive = false;
        SdlEvents::Push({SdlEvents::Key(SDL_KEYDOWN, SDLK_RETURN), SdlEvents::Key(SDL_KEYUP, SDLK_RETURN)});
        client.RunOneFrame();
        EXPECT_EQ(presses, c.typing ? 0 : 1);
        EXPECT_EQ(screen->chatLineActive, c.typing);
        gui->RemoveControl(dialog, true);
    }
}

TEST_F(GameScreenWindowInputTest, BoundKeysCastTheirActionBarSlots) {
    // Slot 0 (F1) and slot 30 (Ctrl+F7), which only 24 shown slots leave hidden, hold spells.
    screen->hotkeyStore->SetSlot(screen->actionbox->GetBar(), 0, 1431, 0, "", false);
    screen->hotkeyStore->SetSlot(screen->actionbox->GetBar(), 30, 1418, 0, "Ann", false);
    auto casts = [&] { return LoggedPayloads(server, static_cast<int>(ClientOpcode::CastSpell)); };
    Tap(SDLK_F1);
    ASSERT_TRUE(WaitUntil([&] { return casts().size() == 1; }));
    EXPECT_EQ(casts()[0], "239705000000") << "spell 1431, no words, no cursor";
    EXPECT_TRUE(screen->interfaceHintStore->IsAttackSpellUsed());
    screen->actionbox->UseSlotByKey(SlotKeybinds[30]);
    ASSERT_TRUE(WaitUntil([&] { return casts().size() == 2; }));
    EXPECT_EQ(casts()[1], "238a050300416e6e00") << "spell 1418 on Ann";
    // Keys that run no binding cast nothing.
    Tap('q');
    EXPECT_EQ(casts().size(), 2u);
}

// "Edit slot" opens the action editor for slot F3, and the player opens the slot's menu again
// over it; Enter saves Strike, chosen in the editor, while that menu stays open. Its "Use spell
// cursor" or target row, offered for the spell the slot held, then leaves Strike in the slot.
TEST_F(GameScreenWindowInputTest, TheSlotMenuKeepsWhatTheEditorSavedWhileItWasOpen) {
    constexpr int SlotIndex = 2;
    constexpr int32_t Strike = 1431;
    struct Case {
        const char* row;
        // Offered for the slot's spell: Fire Wave may be aimed, Heal given a target.
        int32_t spell;
    };
    const Case cases[] = {{"Use spell cursor", 2422}, {"Ann", 1418}};
    auto ann = std::make_unique<Creature>();
    ann->SetId(8);
    ann->SetName("Ann");
    ann->SetCreatureFlags(CreatureFlag::Player);
    screen->map->AddCreature(std::move(ann));
    ActionWindow& editor = *DialogsOf(*screen).actionWindow;
    Actionbox& bar = *screen->actionbox;
    const HotkeyEntry& entry = (*screen->hotkeyStore->GetBar(bar.GetBar()))[SlotIndex];
    auto held = [&] { return std::tuple{entry.id, entry.type, entry.param, entry.useCursor}; };
    const std::tuple strike{Strike, 0, std::string(), false};
    auto click = [&](Uint8 button, int x, int y) {
        SdlEvents::Push({SdlEvents::Motion(x, y)});
        client.RunOneFrame();
        SdlEvents::Push({SdlEvents::Button(SDL_MOUSEBUTTONDOWN, button, x, y),
                         SdlEvents::Button(SDL_MOUSEBUTTONUP, button, x, y)});
        client.RunOneFrame();
    };
    auto openSlotMenu = [&] {
        const ActionSlot& slot = bar.slots[SlotIndex];
        click(SDL_BUTTON_RIGHT, static_cast<int>(slot.x) + 17, static_cast<int>(slot.y) + 17);
        return gui->openMenu;
    };
    // A click on the open menu's row of that label.
    auto choose = [&](const std::string& label) {
        GUIMenu* menu = gui->openMenu;
        ASSERT_NE(menu, nullptr);
        auto row = std::find_if(menu->items.begin(), menu->items.end(),
                                [&](const GUIMenuItem& item) { return item.label == label; });
        ASSERT_NE(row, menu->items.end()) << label;
        click(SDL_BUTTON_LEFT, menu->x + 10, menu->y + 3 + 20 * static_cast<int>(row - menu->items.begin()) + 10);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        screen->hotkeyStore->SetSlot(bar.GetBar(), SlotIndex, c.spell, 0, "", false);
        ASSERT_NE(openSlotMenu(), nullptr);
        choose("Edit slot");
        // The server's answer: the spell list, which opens the editor.
        Receive(server, {"ActionWindow"});
        ASSERT_TRUE(editor.IsOpen());
        client.RunOneFrame();
        ASSERT_TRUE(client.Click(ActionWindow::OffensiveTabId));
        client.RunOneFrame();
        auto* list = dynamic_cast<GUISelect*>(gui->FindIn(ActionWindow::WindowId, ActionWindow::ListId));
        ASSERT_NE(list, nullptr);
        click(SDL_BUTTON_LEFT, list->x + 100, list->y + 25);
        ASSERT_EQ(list->selected, 0) << "Strike, the cheapest offensive spell";

        ASSERT_NE(openSlotMenu(), nullptr);
        SdlEvents::Push({SdlEvents::Key(SDL_KEYDOWN, SDLK_RETURN), SdlEvents::Key(SDL_KEYUP, SDLK_RETURN)});
        client.RunOneFrame();
        EXPECT_FALSE(editor.IsOpen());
        ASSERT_EQ(held(), strike) << "saved by Enter";
        choose(c.row);
        EXPECT_EQ(gui->openMenu, nullptr);
        EXPECT_EQ(held(), strike);
    }
}

// A key the Hotkeys page of the options takes for a binding is that binding's: Ctrl+F2 captured for
// "Slot F1" uses neither "Slot F1", which it marks held, nor "Slot F2", which plain F2 runs.
TEST_F(GameScreenWindowInputTest, AKeyTheHotkeysPageCapturesUsesNoSlot) {
    screen->hotkeyStore->SetSlot(screen->actionbox->GetBar(), 0, 1431, 0, "", false);
    screen->hotkeyStore->SetSlot(screen->actionbox->GetBar(), 1, 1431, 0, "", false);
    screen->hotkeyStore->SetSlot(screen->actionbox->GetBar(), 2, 1418, 0, "", false);
    Tap('o', CtrlBits);
    OptionsDialog& options = *client.App().GetOptionsDialog();
    options.ShowPage(OptionsDialog::HotkeysPage);
    client.RunOneFrame();
    OptionsHotkeysControl& page = *options.GetHotkeysPage();
    for (int row = 0; row < page.list->GetRowCount(); ++row)
        if (page.list->GetItem(row)->text == "Slot F1")
            page.list->SetSelected(row);
    client.RunOneFrame();
    client.Click(*page.changeButton);
    client.RunOneFrame();
    ASSERT_TRUE(page.IsCapturing());
    {
        HeldKey ctrl(SDL_SCANCODE_LCTRL);
        SdlEvents::Push({SdlEvents::Key(SDL_KEYDOWN, SDLK_F2, KMOD_LCTRL),
                         SdlEvents::Key(SDL_KEYUP, SDLK_F2, KMOD_LCTRL)});
        client.RunOneFrame();
    }
    ASSERT_FALSE(page.IsCapturing());
    EXPECT_EQ(SlotKeybinds[0]->BindingsText(), "Ctrl + F2");
    // F3 afterwards casts its slot's spell, so the server has seen whatever the capture sent.
    Tap(SDLK_F3);
    auto casts = [&] { return LoggedPayloads(server, static_cast<int>(ClientOpcode::CastSpell)); };
    ASSERT_TRUE(WaitUntil([&] { return !casts().empty(); }));
    EXPECT_EQ(casts(), std::vector<std::string>{"238a05000000"}) << "only spell 1418, of F3";
}

// A left release uses the slot under it only when the press began on the bar: a drag from the
// chat's scroll-bar thumb or the chat's top edge that ends on a slot casts nothing, while a click
// on a slot casts, the locked bar's too.
TEST_F(GameScreenWindowInputTest, ASlotIsUsedOnlyByAPressThatBeganOnIt) {
    Actionbox& bar = *screen->actionbox;
    screen->hotkeyStore->SetSlot(bar.GetBar(), 0, 1431, 0, "", false);
    screen->hotkeyStore->SetSlot(bar.GetBar(), 1, 1418, 0, "", false);
    GUITextbox& text = *Channel("Main").text;
    std::string lines;
    for (int line = 0; line < 60; ++line)
        lines += "[12:30:05] Ann: line " + std::to_string(line) + "\n";
    text.SetText(lines);
    text.ScrollToEnd();
    client.RunOneFrame();
    const GUIScrollbar& scrollbar = *text.GetScrollbar();
    ASSERT_GT(scrollbar.GetMax(), 0);
    const int thumbX = scrollbar.x + scrollbar.width / 2;
    const int thumbY = scrollbar.y + scrollbar.requestedWidth + scrollbar.thumbOffset + scrollbar.GetThumbLength() / 2;
    auto slotPoint = [&](int slot) {
        return std::pair{static_cast<int>(bar.slots[slot].x) + 17, static_cast<int>(bar.slots[slot].y) + 17};
    };
    auto drag = [&](std::pair<int, int> from, std::pair<int, int> to) {
        SdlEvents::Push({SdlEvents::Motion(from.first, from.second)});
        client.RunOneFrame();
        SdlEvents::Push({SdlEvents::Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, from.first, from.second),
                         SdlEvents::Motion(to.first, to.second)});
        client.RunOneFrame();
        SdlEvents::Push({SdlEvents::Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, to.first, to.second)});
        client.RunOneFrame();
    };
    ASSERT_TRUE(bar.slots[1].visible);
    drag({thumbX, thumbY}, slotPoint(0));
    EXPECT_LT(scrollbar.value, scrollbar.GetMax()) << "the thumb was dragged";
    const int chatHeight = screen->chatPanelHeight;
    drag({screen->window->GetWidth() / 2, screen->window->GetHeight() - chatHeight + 2}, slotPoint(0));
    EXPECT_GT(screen->chatPanelHeight, chatHeight) << "the chat's top edge was dragged";
    drag(slotPoint(0), slotPoint(0));
    auto casts = [&] { return LoggedPayloads(server, static_cast<int>(ClientOpcode::CastSpell)); };
    ASSERT_TRUE(WaitUntil([&] { return !casts().empty(); }));
    EXPECT_EQ(casts(), std::vector<std::string>{"239705000000"}) << "only the click on slot 0";
    screen->hotkeyStore->ToggleLocked();
    drag(slotPoint(1), slotPoint(1));
    ASSERT_TRUE(WaitUntil([&] { return casts().size() >= 2; }));
    EXPECT_EQ(casts()[1], "238a05000000") << "the locked bar's slot 1";
}

TEST_F(GameScreenWindowInputTest, ARightPressOnAChatLineAsksForAPrivateChannelWithItsSender) {
    // The payloads of the private channel requests (kind 1); the world's channels are joined too.
    auto privateRequests = [&] {
        client.RunOneFrame();
        std::vector<std::string> payloads;
        nlohmann::json log = nlohmann::json::parse(server.Control("game/log", R"({"opcode": 21})"));
        for (const auto& request : log["requests"])
            if (request["fields"]["kind"] == 1)
                payloads.push_back(request["payload"]);
        return payloads;
    };
    GUITextbox& text = *Channel("Main").text;
    auto rightPress = [&](const char* line, int x) {
        text.SetText(line);
        Pointer(EventRightDown, x, text.y + 5);
        Pointer(EventRightUp, x, text.y + 5);
    };
    rightPress("[12:30:05] Ann Lee: see you: later", text.x + 20);
    rightPress("a line without a sender", text.x + 20);
    rightPress("[12:30:05] Cy: beside the box", text.x + text.width + 5);
    rightPress("[12:30:05] Bo: the last", text.x + 20);
    std::vector<std::string> payloads;
    ASSERT_TRUE(WaitUntil([&] {
        payloads = privateRequests();
        return payloads.size() >= 2;
    }));
    EXPECT_EQ(payloads, (std::vector<std::string>{"15" "01" "0700" "416e6e204c6565", "15" "01" "0200" "426f"}));
}

// A window or a menu lying over the chat keeps the right press: the line under it asks for no
// channel, while the chat's part beside it still does.
TEST_F(GameScreenWindowInputTest, ARightPressOnAWindowOverTheChatAsksForNoChannel) {
    GUITextbox& text = *Channel("Main").text;
    auto* cover = new GUIDialog;
    cover->SetRect(text.x - 10, text.y - 10, text.width / 2 + 10, text.height + 20);
    gui->AddControl(cover, true);
    client.RunOneFrame();
    const int hiddenX = text.x + 20;
    const int shownX = text.x + text.width - 20;
    auto rightPress = [&](const char* line, int x) {
        text.SetText(line);
        Pointer(EventRightDown, x, text.y + 5);
        Pointer(EventRightUp, x, text.y + 5);
    };
    rightPress("[12:30:05] Ann: under the window", hiddenX);
    rightPress("[12:30:05] Bo: beside it", shownX);
    auto* menu = new GUIMenu;
    menu->SetRect(shownX - 10, text.y, 100, 30);
    gui->AddControl(menu, true);
    client.RunOneFrame();
    rightPress("[12:30:05] Cy: under the menu", shownX);
    gui->RemoveControl(menu, true);
    rightPress("[12:30:05] Di: the menu gone", shownX);
    std::vector<std::string> payloads;
    ASSERT_TRUE(WaitUntil([&] {
        payloads = LoggedPayloads(server, static_cast<int>(ClientOpcode::OpenChannel));
        return std::count_if(payloads.begin(), payloads.end(),
                             [](const std::string& p) { return p.starts_with("1501"); }) >= 2;
    }));
    std::erase_if(payloads, [](const std::string& p) { return !p.starts_with("1501"); });
    EXPECT_EQ(payloads, (std::vector<std::string>{"15" "01" "0200" "426f", "15" "01" "0200" "4469"}));
}

// The side window's edges count as its own; a window lying over it keeps both there, while the
// side window's part beside that window still takes them.
TEST_F(GameScreenWindowInputTest, TheRightReleaseAndTheWheelReachTheSideWindowUnderThePointAlone) {
    auto owned = std::make_unique<NotingSideWindow>(*gui);
    NotingSideWindow& side = *owned;
    screen->sideWindows.push_back(std::move(owned));
    client.RunOneFrame();
    struct Case {
        int x;
        int y;
        bool taken;
    };
    auto expect = [&](const Case& c) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        side.rightClicks.clear();
        side.scrollbar->SetValue(50);
        Pointer(EventRightDown, c.x, c.y);
        Pointer(EventRightUp, c.x, c.y);
        Pointer(EventWheel, c.x, c.y, 1);
        EXPECT_EQ(side.rightClicks.size(), c.taken ? 1u : 0u);
        EXPECT_EQ(side.scrollbar->value, c.taken ? 60 : 50);
        Pointer(EventWheel, c.x, c.y, -1);
        EXPECT_EQ(side.scrollbar->value, 50);
    };
    for (const Case& c : {Case{700, 150, true}, Case{600, 100, true}, Case{760, 300, true}, Case{761, 150, false},
                          Case{300, 150, false}})
        expect(c);
    auto* cover = new GUIDialog;
    cover->SetRect(500, 150, 150, 100);
    gui->AddControl(cover, true);
    client.RunOneFrame();
    for (const Case& c : {Case{620, 200, false}, Case{600, 249, false}, Case{700, 200, true}, Case{620, 250, true},
                          Case{760, 300, true}})
        expect(c);
    // A hidden window takes neither.
    side.ShownDialog()->SetFlag(GUIControlFlag::Hidden, true);
    expect({700, 150, false});
}

// A box closed in the pump has left the tree when the game sees the pump's wheel steps, but it
// still covered the side window under it when they came: a step there scrolls nothing, one
// beside the box scrolls.
TEST_F(GameScreenWindowInputTest, AWheelStepOnABoxClosedInThePumpScrollsNothingUnderIt) {
    using namespace SdlEvents;
    auto owned = std::make_unique<NotingSideWindow>(*gui);
    NotingSideWindow& side = *owned;
    screen->sideWindows.push_back(std::move(owned));
    auto* box = new GUIDialog;
    box->SetRect(500, 150, 150, 100);
    auto* close = new GUIButton;
    close->SetRect(510, 220, 60, 20);
    close->onClick = [box](int, int) { box->Close(); };
    box->AddChild(close, true);
    gui->AddControl(box, true);
    const int32_t serial = box->serial;
    Push({Motion(540, 230)});
    client.RunOneFrame();
    side.scrollbar->SetValue(50);
    Push({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 540, 230),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 540, 230), Motion(620, 200), Wheel(-1), Motion(700, 200),
          Wheel(-1)});
    client.RunOneFrame();
    EXPECT_FALSE(gui->root->ContainsSerial(serial));
    EXPECT_EQ(side.scrollbar->value, 60);
}

TEST_F(GameScreenWindowInputTest, ThePointerReachesTheWindowsThatWatchIt) {
    Container& low = OpenCoinContainer(0, 4);
    Container& high = OpenCoinContainer(2, 4);
    GUIControl* lowWindow = gui->FindControl(low.GetWindowId());
    GUIControl* highWindow = gui->FindControl(high.GetWindowId());
    lowWindow->SetRect(300, 100, lowWindow->width, lowWindow->height);
    highWindow->SetRect(300, 300, highWindow->width, highWindow->height);
    // A window that lies over the lower container's right half.
    auto* cover = new GUIDialog;
    cover->SetRect(380, 90, 100, 100);
    gui->AddControl(cover, true);
    client.RunOneFrame();
    screen->map->SetListHoveredCreature(5);

    struct Case {
        const char* name;
        int x;
        int y;
        // Which containers take the point; the higher slot is asked first and may end the round.
        bool lowTakes;
        bool highTakes;
        bool lowAsked;
    };
    const Case cases[] = {
        {"the lower container's items", 310, 130, true, false, true},
        {"the higher container's items", 310, 330, false, true, false},
        {"a title bar", 310, 305, false, false, true},
        {"the bottom edge", 310, 300 + highWindow->height - 10, false, false, true},
        {"under the covering window", 390, 130, false, false, true},
        {"the ground", 100, 500, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        low.hoverX = high.hoverX = -1;
        EXPECT_EQ(low.OnMouseMove(c.x, c.y), c.lowTakes);
        EXPECT_EQ(high.OnMouseMove(c.x, c.y), c.highTakes);
        low.hoverX = high.hoverX = -1;
        screen->OnEvent({EventMouseMove, c.x, c.y, 0});
        EXPECT_EQ(high.hoverX, c.x);
        EXPECT_EQ(low.hoverX, c.lowAsked ? c.x : -1);
        EXPECT_EQ(screen->inventory->hoverX, c.x);
        EXPECT_EQ(screen->inventory->hoverY, c.y);
        EXPECT_EQ(screen->map->listHoveredCreature, 0u) << "no row of the battle list lies there";
        EXPECT_EQ(screen->actionbox->lastMouseX, c.x);
        EXPECT_EQ(screen->actionbox->lastMouseY, c.y);
        EXPECT_FALSE(screen->actionbox->mouseHeld);
    }

    // The action bar hears of the presses and releases after the game field.
    auto [x, y] = ScreenPoint({Start.x + 2, Start.y, Start.z});
    Pointer(EventLeftDown, x, y);
    screen->OnEvent({EventMouseMove, x + 40, y, 0});
    EXPECT_TRUE(screen->actionbox->mouseHeld) << "a drag goes on";
    Pointer(EventLeftUp, x + 40, y);
    // A right release on one of the bar's slots opens its menu.
    const ActionSlot& slot = screen->actionbox->slots[0];
    ASSERT_TRUE(slot.visible);
    int slotX = static_cast<int>(slot.x) + 17;
    int slotY = static_cast<int>(slot.y) + 17;
    Pointer(EventRightDown, slotX, slotY);
    Pointer(EventRightUp, slotX, slotY);
    ASSERT_NE(gui->openMenu, nullptr);
    EXPECT_EQ(gui->openMenu->items.size(), 2u) << "Edit slot and Change hotkey";
    EXPECT_TRUE(screen->actionbox->menuOpen);
}

TEST_F(GameScreenWindowInputTest, TheWindowKeysOpenTheirWindowsAndTheNextPressClosesThem) {
    struct Case {
        const char* category;
        const char* name;
        int windowId;
        bool shown;
        // The second press closes the window; the report window stays as it is.
        bool closes;
    };
    const Case cases[] = {
        {"Windows", "World Map", 244, true, true},
        {"Windows", "Quest Log", 169, true, true},
        {"Windows", "Send Report", 115, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->OnHotkeyAction(BoundAction(c.category, c.name));
        client.RunOneFrame();
        GUIControl* window = gui->FindControl(c.windowId);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(!window->HasFlag(GUIControlFlag::Hidden), c.shown);
        EXPECT_EQ(window->x, (client.App().GetWindow()->GetWidth() - window->width) / 2) << "centred";
        screen->OnHotkeyAction(BoundAction(c.category, c.name));
        client.RunOneFrame();
        EXPECT_EQ(gui->FindControl(c.windowId) == nullptr, c.closes);
    }
    EXPECT_EQ(DialogsOf(*screen).questDialog, nullptr);

    // Opened, closed and opened again before a frame: one window, which the next press closes.
    auto questLogs = [&] {
        return std::count_if(gui->root->children.begin(), gui->root->children.end(),
                             [](const GUIControl* control) { return control->id == QuestDialog::WindowId; });
    };
    for (int press = 0; press < 3; ++press)
        screen->OnHotkeyAction(BoundAction("Windows", "Quest Log"));
    client.RunOneFrame();
    EXPECT_EQ(questLogs(), 1);
    screen->OnHotkeyAction(BoundAction("Windows", "Quest Log"));
    client.RunOneFrame();
    EXPECT_EQ(questLogs(), 0);

    bool expanded = screen->options->ReadBool(Settings::ExpandedHotkeys);
    screen->OnHotkeyAction(BoundAction("Hotkeys", "Expand Slots"));
    EXPECT_NE(screen->options->ReadBool(Settings::ExpandedHotkeys), expanded);
}

TEST_F(GameScreenWindowInputTest, TheLibraryOpenersTakeTheirWindowAwayAtTheSecondPressNotAtTheNextFrame) {
    struct Case {
        const char* name;
        int windowId;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"bestiary, Ctrl+B", BestiaryWindow::WindowId, [&] { Tap('b', CtrlBits); }},
        {"pet library, the pet window's button", PetShopDialog::WindowId,
         [&] { client.Click(*screen->petSideWindow->GetLibraryButton()); }},
        {"item library, Ctrl+I", ItemLibraryWindow::WindowId, [&] { Tap('i', CtrlBits); }},
        {"talent library, its menu entry", TalentsLibraryWindow::WindowId,
         [&] { screen->RunWindowCommand(ActionsCommand::TalentsLibrary); }},
        {"subclass library, its menu entry", SubclassDialog::WindowId,
         [&] { screen->RunWindowCommand(ActionsCommand::Subclasses); }},
    };
    auto inTree = [&](int id) {
        return std::count_if(gui->root->children.begin(), gui->root->children.end(),
                             [id](const GUIControl* window) { return window->id == id; });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < 2; ++round) {
            c.press();
            client.RunOneFrame();
            ASSERT_EQ(inTree(c.windowId), 1) << "opens";
            EXPECT_FALSE(gui->FindWindow(c.windowId)->HasFlag(GUIControlFlag::Hidden));
            c.press();
            EXPECT_EQ(inTree(c.windowId), 0) << "gone at once";
            client.RunOneFrame();
            EXPECT_EQ(inTree(c.windowId), 0);
        }
    }
}

// "Close" and then the window's toggle in one pump: the window closed by the earlier event is
// closed for the toggle too, which opens a new one, centred where the old one had been moved away
// from. The bestiary's "Close" gives the keyboard to the chat line, and the new window leaves it
// there.
TEST_F(GameScreenWindowInputTest, CloseThenTheToggleInOnePumpOpensTheLibraryWindowAnew) {
    using namespace SdlEvents;
    struct Case {
        const char* name;
        int windowId;
        // The bound key with Ctrl that toggles the window, or 0 for a window toggled by a command
        // of another window (the player cannot click two buttons in one pump).
        int key;
        ActionsCommand command;
    };
    const Case cases[] = {
        {"bestiary, Ctrl+B", BestiaryWindow::WindowId, 'b', ActionsCommand::Bestiary},
        {"item library, Ctrl+I", ItemLibraryWindow::WindowId, 'i', ActionsCommand::ItemLibrary},
        {"pet library, the pet window's button", PetShopDialog::WindowId, 0, ActionsCommand::Pets},
        {"subclass library, its menu entry", SubclassDialog::WindowId, 0, ActionsCommand::Subclasses},
    };
    auto closeButton = [&](int windowId) -> GUIButton* {
        std::list<GUIControl*> controls;
        gui->FindWindow(windowId)->GetDescendants(controls);
        for (GUIControl* control : controls)
            if (auto* button = dynamic_cast<GUIButton*>(control);
                button && button->label == "Close" && !button->HasFlagInChain(GUIControlFlag::Hidden))
                return button;
        return nullptr;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->RunWindowCommand(c.command);
        client.RunOneFrame();
        GUIDialog* old = gui->FindWindow(c.windowId);
        ASSERT_NE(old, nullptr);
        const int centredX = old->x;
        const int centredY = old->y;
        old->SetPosition(3, 3);
        GUIButton* close = closeButton(c.windowId);
        ASSERT_NE(close, nullptr);
        const int x = close->x + close->width / 2;
        const int y = close->y + close->height / 2;
        Push({Motion(x, y)});
        client.RunOneFrame();
        if (c.key != 0) {
            Push({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y),
                  Key(SDL_KEYDOWN, c.key, KMOD_LCTRL), Key(SDL_KEYUP, c.key, KMOD_LCTRL)});
        } else {
            gui->OnMouseDown(x, y, 0);
            gui->OnMouseUp(x, y, 0);
            screen->RunWindowCommand(c.command);
        }
        client.RunOneFrame();
        client.RunOneFrame();
        GUIDialog* shown = gui->FindWindow(c.windowId);
        ASSERT_NE(shown, nullptr) << "the toggle opens it";
        EXPECT_FALSE(shown->IsClosing());
        EXPECT_EQ(shown->x, centredX) << "a new window, centred";
        EXPECT_EQ(shown->y, centredY);
        if (c.windowId == BestiaryWindow::WindowId)
            EXPECT_EQ(gui->focus, gui->FindControl(GameScreen::ChatLineId));
        gui->RemoveControl(shown, true);
        client.RunOneFrame();
    }
}

// The player types in the bestiary's search box, then closes it either way: the chat line has the
// keyboard after the frame.
TEST_F(GameScreenWindowInputTest, TheBestiaryGivesTheKeyboardToTheChatLineHoweverItGoes) {
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    const Case cases[] = {
        // The search box takes Ctrl+B as typing: the library menu's entry toggles it away.
        {"the library menu's entry", [&] { screen->RunWindowCommand(ActionsCommand::Bestiary); }},
        {"its Close button",
         [&] {
             auto* bestiary = dynamic_cast<BestiaryWindow*>(gui->FindWindow(BestiaryWindow::WindowId));
             ASSERT_NE(bestiary, nullptr);
             client.Click(*bestiary->GetHeader()->GetBackButton());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tap('b', CtrlBits);
        client.RunOneFrame();
        auto* bestiary = dynamic_cast<BestiaryWindow*>(gui->FindWindow(BestiaryWindow::WindowId));
        ASSERT_NE(bestiary, nullptr);
        client.Click(*bestiary->GetHeader()->GetSearchBox());
        ASSERT_EQ(gui->focus, bestiary->GetHeader()->GetSearchBox());
        c.close();
        client.RunOneFrame();
        ASSERT_EQ(gui->FindWindow(BestiaryWindow::WindowId), nullptr);
        ASSERT_NE(gui->FindControl(GameScreen::ChatLineId), nullptr);
        EXPECT_EQ(gui->focus, gui->FindControl(GameScreen::ChatLineId));
    }
}

// The bestiary goes, and in the very next pump the player clicks into the item library's search
// box: the keyboard stays there, the bestiary's going does not take it back for the chat line.
TEST_F(GameScreenWindowInputTest, AFocusGivenInThePumpAfterTheBestiaryWentStays) {
    using namespace SdlEvents;
    auto clickIn = [&](const GUIControl& control) {
        const int x = control.x + control.width / 2;
        const int y = control.y + control.height / 2;
        Push({Motion(x, y)});
        client.RunOneFrame();
        Push({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y),
              Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y)});
        client.RunOneFrame();
    };
    struct Case {
        const char* name;
        std::function<void(BestiaryWindow&)> close;
    };
    const Case cases[] = {
        // Gone at the frame after the pump.
        {"its Close button",
         [&](BestiaryWindow& bestiary) { clickIn(*bestiary.GetHeader()->GetBackButton()); }},
        // Gone after the pump, as the game screen handles the key.
        {"Ctrl+B",
         [&](BestiaryWindow&) {
             Push({Key(SDL_KEYDOWN, 'b', KMOD_LCTRL), Key(SDL_KEYUP, 'b', KMOD_LCTRL)});
             client.RunOneFrame();
         }},
        // Gone at once, between two pumps.
        {"the library menu's entry",
         [&](BestiaryWindow&) { screen->RunWindowCommand(ActionsCommand::Bestiary); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->RunWindowCommand(ActionsCommand::ItemLibrary);
        client.RunOneFrame();
        auto* library = dynamic_cast<ItemLibraryWindow*>(gui->FindWindow(ItemLibraryWindow::WindowId));
        ASSERT_NE(library, nullptr);
        Tap('b', CtrlBits);
        client.RunOneFrame();
        auto* bestiary = dynamic_cast<BestiaryWindow*>(gui->FindWindow(BestiaryWindow::WindowId));
        ASSERT_NE(bestiary, nullptr);
        c.close(*bestiary);
        ASSERT_EQ(gui->FindOpenWindow(BestiaryWindow::WindowId), nullptr);
        const int x = library->GetSearch().x + library->GetSearch().width / 2;
        const int y = library->GetSearch().y + library->GetSearch().height / 2;
        Push({Motion(x, y), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y),
              Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y)});
        client.RunOneFrame();
        EXPECT_EQ(gui->focus, &library->GetSearch());
        client.RunOneFrame();
        EXPECT_EQ(gui->focus, &library->GetSearch());
        gui->RemoveControl(library, true);
        client.RunOneFrame();
    }
}

TEST_F(GameScreenWindowInputTest, TheAnalyzerKeysShowTheirWindowsAndAskForASessionWhenNoneRuns) {
    GUIDialog* hunt = screen->huntAnalyzerWindow->GetDialog();
    GUIDialog* party = screen->partyAnalyzerWindow->GetDialog();
    hunt->AddFlags(GUIControlFlag::Hidden);
    party->AddFlags(GUIControlFlag::Hidden);
    struct Step {
        const char* name;
        bool party;
        bool sessionPresent;
        bool inParty;
        bool shown;
    };
    const Step steps[] = {
        {"hunt shown: a session is asked for", false, false, false, true},
        {"hunt hidden", false, false, false, false},
        {"hunt shown while a session runs", false, true, false, true},
        {"party shown outside a party", true, false, false, true},
        {"party hidden", true, false, false, false},
        {"party shown in a party: a session is asked for", true, false, true, true},
        {"party hidden while a session runs", true, true, true, false},
        {"party shown while a session runs", true, true, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.party) {
            if (step.sessionPresent)
                screen->playerStore->SetPartySession({});
            else
                screen->playerStore->EndPartySession();
            screen->party->members = step.inParty ? std::vector<PartyMember>{{"Bo"}} : std::vector<PartyMember>{};
            screen->OnHotkeyAction(BoundAction("Windows", "Party Analyzer"));
        } else {
            if (step.sessionPresent)
                screen->playerStore->SetHuntSession({});
            else
                screen->playerStore->EndHuntSession();
            screen->OnHotkeyAction(BoundAction("Windows", "Hunt Analyzer"));
        }
        EXPECT_EQ(!(step.party ? party : hunt)->HasFlag(GUIControlFlag::Hidden), step.shown);
    }
    auto analyzerRequests = [&] { return LoggedPayloads(server, static_cast<int>(ClientOpcode::AnalyzerAction)); };
    std::vector<std::string> payloads;
    ASSERT_TRUE(WaitUntil([&] {
        payloads = analyzerRequests();
        return payloads.size() >= 2;
    }));
    EXPECT_EQ(payloads, (std::vector<std::string>{"5b00", "5b02"}));
}

TEST_F(GameScreenWindowInputTest, TheLibrariesOpenFromTheActionsWindowAndAClosedReportOpensAgain) {
    screen->RunWindowCommand(ActionsCommand::Spells);
    screen->RunWindowCommand(ActionsCommand::ItemLibrary);
    client.RunOneFrame();
    EXPECT_NE(gui->FindWindow(AllSpellsWindow::WindowId), nullptr);
    EXPECT_NE(gui->FindWindow(ItemLibraryWindow::WindowId), nullptr);
    screen->RunWindowCommand(ActionsCommand::Report);
    client.RunOneFrame();
    // Closed by its title bar: the held report is no hindrance to a new one.
    gui->RemoveControl(gui->FindControl(115), true);
    screen->RunWindowCommand(ActionsCommand::Report);
    EXPECT_NE(gui->FindControl(115), nullptr);
}

TEST_F(GameScreenWindowInputTest, TheItemMenuOffersWhatSuitsTheItemAndKeepsClearOfTheRightEdge) {
    constexpr uint16_t Bag = 1002;
    constexpr uint16_t Coins = 1003;
    ScopedItemTypes types;
    types.Add(Bag, ItemFlag::Labelled);
    types.Add(Coins).name = "gold coin";
    struct Case {
        const char* what;
        uint32_t itemId;
        bool noThing;
        int x;
        std::vector<std::string> labels;
        int menuX;
    };
    int width = client.App().GetWindow()->GetWidth();
    const Case cases[] = {
        {"a bag", Bag, false, 100, {"Edit...", "Look", "View in library"}, 100},
        {"coins", Coins, false, 100, {"Look", "View in library"}, 100},
        {"no thing", 0, true, 100, {"Look"}, 100},
        {"an item of id 0", 0, false, 100, {"Look"}, 100},
        {"near the right edge", Coins, false, width - 240, {"Look", "View in library"}, width - 240 - 140},
        {"just clear of it", Coins, false, width - 241, {"Look", "View in library"}, width - 241},
    };
    for (const Case& c : cases) {
        Thing item;
        item.SetId(c.itemId);
        screen->ShowItemOptionsMenu(c.x, 200, {0xFFFF, 0, 3}, c.noThing ? nullptr : &item);
        auto* menu = dynamic_cast<GUIMenu*>(gui->openMenu);
        ASSERT_NE(menu, nullptr) << c.what;
        std::vector<std::string> labels;
        for (const GUIMenuItem& entry : menu->items)
            labels.push_back(entry.label);
        EXPECT_EQ(labels, c.labels) << c.what;
        EXPECT_EQ(menu->x, c.menuX) << c.what;
        EXPECT_EQ(menu->requestedHeight, 6 + 20 * static_cast<int>(c.labels.size())) << c.what;
    }

    Thing bag;
    bag.SetId(Bag);
    bag.labelText = "\x01" "14258" "\x02" "herbs";
    screen->ShowItemOptionsMenu(100, 200, {0xFFFF, 0, 3}, &bag);
    dynamic_cast<GUIMenu*>(gui->openMenu)->items.front().action(1);
    auto* editor = dynamic_cast<ItemEditDialog*>(gui->FindWindow(ItemEditDialog::WindowId));
    ASSERT_NE(editor, nullptr) << "Edit... opens the editor";
    EXPECT_EQ(editor->GetLabelBox().GetText(), "herbs");
    EXPECT_EQ(editor->GetIconPicker().GetSelected(), 14258);

    Thing coins;
    coins.SetId(Coins);
    screen->ShowItemOptionsMenu(100, 200, {0xFFFF, 0, 3}, &coins);
    dynamic_cast<GUIMenu*>(gui->openMenu)->items.front().action(2);
    EXPECT_TRUE(WaitUntil([&] { return LoggedPayloads(server, static_cast<int>(ClientOpcode::Look)).size() == 1; }));
    for (int opened = 0; opened < 2; ++opened) {
        screen->ShowItemOptionsMenu(100, 200, {0xFFFF, 0, 3}, &coins);
        dynamic_cast<GUIMenu*>(gui->openMenu)->items.back().action(3);
        ItemLibraryWindow* library = DialogsOf(*screen).FindItemLibraryWindow();
        ASSERT_NE(library, nullptr) << "the library opens, and an open one only shows the item";
        EXPECT_EQ(library->GetSearch().GetText(), "gold coin");
    }
}

// The server refills a container while the menu of one of its items is open: "Edit..." and
// "Look" act only while the slot still holds the item the menu was opened for, so that the
// editor never shows one bag's label for another and a look never meets another item.
TEST_F(GameScreenWindowInputTest, TheItemMenuActsOnlyWhileItsSlotHoldsItsItem) {
    constexpr uint16_t Bag = 1002;
    types.Add(Bag, ItemFlag::Labelled);
    auto fill = [&](uint16_t first, const char* label) {
        ContainerContent content;
        content.index = 1;
        content.title = "bag";
        content.slotCount = 2;
        content.items.push_back({first, {}});
        content.items.back().details.label = label;
        content.items.push_back({Coins, {}});
        screen->OpenContainer(std::move(content));
    };
    // A release on the menu's row of that index.
    auto choose = [&](int row) {
        GUIMenu* menu = gui->openMenu;
        ASSERT_NE(menu, nullptr);
        menu->OnReleaseInternal(menu->x + 10, menu->y + 3 + 20 * row + 10);
    };
    struct Case {
        const char* what;
        uint16_t id;
        const char* label;
        bool acts;
    };
    const Case cases[] = {
        {"the same bag sent again", Bag, "herbs", true},
        {"another bag of the type", Bag, "ore", false},
        {"coins", Coins, "", false},
        {"an emptied slot", 0, "", false},
    };
    const std::string bagLook = "11feff010001";
    std::vector<std::string> looks;
    for (const Case& c : cases) {
        for (int row : {0, 1}) {
            if (GUIControl* editor = gui->FindWindow(ItemEditDialog::WindowId))
                gui->RemoveControl(editor, true);
            fill(Bag, "herbs");
            client.RunOneFrame();
            screen->GetContainer(1)->GetSlotControl(0)->onOptions(100, 200);
            fill(c.id, c.label);
            choose(row);
            if (row == 1) {
                if (c.acts)
                    looks.push_back(bagLook);
                continue;
            }
            auto* editor = dynamic_cast<ItemEditDialog*>(gui->FindWindow(ItemEditDialog::WindowId));
            EXPECT_EQ(editor != nullptr, c.acts) << c.what;
            if (editor)
                EXPECT_EQ(editor->GetLabelBox().GetText(), "herbs") << c.what;
        }
    }
    // A look at the coins, which stay, comes after every look the rows sent.
    screen->GetContainer(1)->GetSlotControl(1)->onOptions(100, 200);
    choose(0);
    looks.push_back("11feff010002");
    std::vector<std::string> logged;
    EXPECT_TRUE(WaitUntil([&] {
        logged = LoggedPayloads(server, static_cast<int>(ClientOpcode::Look));
        return !logged.empty() && logged.back() == looks.back();
    }));
    EXPECT_EQ(logged, looks);
}

// "Close" in the item library, then "View in library" on an item, before the next frame: the
// closed library goes first, and a new one opens on the item.
TEST_F(GameScreenWindowInputTest, ViewInLibraryRightAfterClosingTheLibraryOpensItOnTheItem) {
    constexpr uint16_t Coins = 1003;
    ScopedItemTypes types;
    types.Add(Coins).name = "gold coin";
    screen->RunWindowCommand(ActionsCommand::ItemLibrary);
    client.RunOneFrame();
    ItemLibraryWindow* open = DialogsOf(*screen).FindItemLibraryWindow();
    ASSERT_NE(open, nullptr);
    const int32_t closedSerial = open->serial;
    GUIButton* close = nullptr;
    for (GUIControl* child : open->children)
        if (auto* button = dynamic_cast<GUIButton*>(child); button && button->label == "Close")
            close = button;
    ASSERT_NE(close, nullptr);
    client.Click(*close);
    ASSERT_TRUE(gui->IsRemovalQueued(ItemLibraryWindow::WindowId));

    Thing coins;
    coins.SetId(Coins);
    screen->ShowItemOptionsMenu(100, 200, {0xFFFF, 0, 3}, &coins);
    auto* menu = dynamic_cast<GUIMenu*>(gui->openMenu);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items.back().label, "View in library");
    // The player sees the menu before clicking it.
    gui->Draw();
    // The middle of the menu's last row.
    const int x = menu->x + menu->requestedWidth / 2;
    const int y = menu->y + menu->requestedHeight - 13;
    gui->OnMouseMove(x, y);
    gui->OnMouseDown(x, y, 0);
    gui->OnMouseUp(x, y, 0);
    client.RunOneFrame();
    ItemLibraryWindow* library = DialogsOf(*screen).FindItemLibraryWindow();
    ASSERT_NE(library, nullptr) << "the library is open";
    EXPECT_NE(library->serial, closedSerial) << "a new one";
    EXPECT_EQ(library->GetSearch().GetText(), "gold coin");
}

} // namespace
