// The Hotkeys page in the running client: capturing combinations from real key and mouse
// events, taking a combination away from another action, and the page's buttons.
#include "OptionsWindowFixture.h"

#include "DevServer.h"
#include "HeldKey.h"
#include "SdlEvents.h"
#include "app/OptionsHotkeysControl.h"
#include "engine/InputEvent.h"
#include "gamescreen/GameScreen.h"
#include "gamescreen/StatusText.h"
#include "gui/GUISelect.h"
#include "settings/KeybindTable.h"

#include <SDL.h>

#include <algorithm>

namespace {

KeybindAction& Action(const std::string& name) {
    auto found = std::find_if(KeybindTable.begin(), KeybindTable.end(),
                              [&](const KeybindAction* action) { return action->name == name; });
    EXPECT_NE(found, KeybindTable.end()) << name;
    return **found;
}

class HotkeysPageTest : public OptionsWindowTest {
protected:
    void SetUp() override {
        OptionsWindowTest::SetUp();
        Open(OptionsDialog::HotkeysPage);
        page = dialog->GetHotkeysPage();
    }

    int RowOf(const std::string& text) {
        GUISelect* list = page->list;
        for (int row = 0; row < list->GetRowCount(); ++row) {
            if (list->GetItem(row)->text == text)
                return row;
        }
        ADD_FAILURE() << text;
        return 0;
    }
    std::string KeyText(const std::string& rowText) { return page->list->GetItem(RowOf(rowText))->rightText; }
    void Select(const std::string& rowText) {
        page->list->SetSelected(RowOf(rowText));
        client.RunOneFrame();
    }
    // A capture replacing the row's combination, started with "Change".
    void Change(const std::string& rowText) {
        Select(rowText);
        Click(*page->changeButton);
        client.RunOneFrame();
    }
    // An event as SDL delivers it, then the frame that handles it.
    void Push(SDL_Event event) {
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        client.RunOneFrame();
    }
    void PushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) { Push(SdlEvents::Key(SDL_KEYDOWN, key, modifiers)); }
    void PushMouseButton(Uint8 button) { Push(SdlEvents::Button(SDL_MOUSEBUTTONDOWN, button, 0, 0)); }
    void PushWheel(int steps) { Push(SdlEvents::Wheel(steps)); }
    // Presses OK in the confirmation that "Reset all" opened.
    void ConfirmResetAll() {
        GUIControl* confirm = gui->FindControl(255);
        ASSERT_NE(confirm, nullptr);
        std::list<GUIControl*> all;
        confirm->GetDescendants(all);
        auto ok = std::find_if(all.begin(), all.end(), [](GUIControl* c) {
            auto* button = dynamic_cast<GUIButton*>(c);
            return button && button->label == "OK";
        });
        ASSERT_NE(ok, all.end());
        Click(**ok);
        client.RunOneFrame();
    }

    OptionsHotkeysControl* page = nullptr;
};

TEST_F(HotkeysPageTest, OpensOnTheFirstCategoryWithTheRowButtonsDisabled) {
    EXPECT_EQ(page->list->selected, 0);
    EXPECT_EQ(page->list->GetItem(0)->text, "Movement");
    for (GUIButton* button : {page->eraseButton, page->resetButton, page->changeButton, page->addButton})
        EXPECT_TRUE(button->HasFlag(GUIControlFlag::Disabled)) << button->label;
    EXPECT_FALSE(page->resetAllButton->HasFlag(GUIControlFlag::Disabled));
    EXPECT_EQ(KeyText("Options"), "Ctrl + O");
    // A category row starts nothing.
    page->list->onActivate(*page->list->GetItem(0));
    EXPECT_FALSE(page->IsCapturing());
}

TEST_F(HotkeysPageTest, CapturesAModifierCombinationAndTakesItFromTheActionThatHadIt) {
    Change("Options");
    EXPECT_TRUE(page->IsCapturing());
    EXPECT_EQ(KeyText("Options"), " Press...");
    EXPECT_EQ(gui->focus, page);
    {
        HeldKey ctrl(SDL_SCANCODE_LCTRL);
        // The modifier alone keeps the capture going and shows in the row.
        PushKey(SDLK_LCTRL, KMOD_LCTRL);
        EXPECT_TRUE(page->IsCapturing());
        EXPECT_EQ(KeyText("Options"), "Ctrl +  Press...");
        PushKey(SDLK_F5, KMOD_LCTRL);
    }
    EXPECT_FALSE(page->IsCapturing());
    EXPECT_EQ(KeyText("Options"), "Ctrl + F5");
    EXPECT_EQ(KeyText("Slot CF5"), "");
    EXPECT_FALSE(Action("Slot CF5").combos[0].has_value());

    // It works at once: the key still held does not fire again, its next press does.
    KeybindAction& options = Action("Options");
    EXPECT_TRUE(options.pressed);
    Keybinds::Release({EventKeyUp, SDLK_F5, 0, 0});
    EXPECT_EQ(Keybinds::FindPressed({EventKeyDown, SDLK_F5, 0, ModCtrl}), &options);
}

TEST_F(HotkeysPageTest, InTheGameATimedLineNamesTheActionThatLostTheCombination) {
    StatusText& texts = *StatusText::Instance();
    texts.status.lines.clear();
    texts.timedLines.clear();
    Change("Options");
    page->ApplyBinding(page->captureRow, &Action("Options"), 'q');
    EXPECT_TRUE(texts.timedLines.empty());
    EXPECT_EQ(KeyText("Options"), "Q");

    // An idle connection ends a game at the next frame, so the binding follows at once.
    // Entering the game takes the login screen's windows down; the window is opened again there.
    main->EnterGame(1);
    if (!dialog->GetHotkeysPage()) {
        ASSERT_TRUE(dialog->OpenDialog());
        dialog->ShowPage(OptionsDialog::HotkeysPage);
        page = dialog->GetHotkeysPage();
    }
    HeldKey ctrl(SDL_SCANCODE_LCTRL);
    page->ApplyBinding(RowOf("Options"), &Action("Options"), SDLK_F7);
    ASSERT_EQ(texts.timedLines.size(), 1u);
    EXPECT_EQ(texts.timedLines.back().lines,
              std::vector<std::string>{"Replaced the key binding for hotkey 'Slot CF7'."});
    EXPECT_TRUE(texts.status.lines.empty()) << "not the status line";
    EXPECT_EQ(KeyText("Options"), "Ctrl + F7");
}

// "Add" on an action with a free place, then a double click that moves the capture to an action
// whose three places are set: the combination pressed has nowhere to go, so the action that holds
// it keeps it and no line claims it was replaced.
TEST_F(HotkeysPageTest, AnAddingCaptureOnAFullActionTakesNothingFromAnother) {
    KeybindAction& guild = Action("Guild");
    guild.combos[1] = KeyCombo{SDLK_F9, {0, 0, 0}};
    guild.combos[2] = KeyCombo{SDLK_F10, {0, 0, 0}};
    StatusText& texts = *StatusText::Instance();
    texts.timedLines.clear();
    // In the game a taken combination posts its line. The frames here draw without polling the
    // idle connection, which would end the game.
    main->EnterGame(1);
    if (!dialog->GetHotkeysPage()) {
        ASSERT_TRUE(dialog->OpenDialog());
        dialog->ShowPage(OptionsDialog::HotkeysPage);
        page = dialog->GetHotkeysPage();
    }
    page->FillList();
    page->list->SetSelected(RowOf("Options"));
    main->UpdateAndDraw();
    ASSERT_FALSE(page->addButton->HasFlag(GUIControlFlag::Disabled));
    const int x = page->addButton->x + page->addButton->requestedWidth / 2;
    const int y = page->addButton->y + page->addButton->requestedHeight / 2;
    gui->OnMouseMove(x, y);
    main->UpdateAndDraw();
    gui->OnMouseDown(x, y, 0);
    gui->OnMouseUp(x, y, 0);
    ASSERT_TRUE(page->addMode);
    page->list->onActivate(*page->list->GetItem(RowOf("Guild")));
    main->UpdateAndDraw();
    ASSERT_EQ(page->list->GetItem(page->captureRow)->text, "Guild");
    ASSERT_EQ(KeyText("Guild"), " Press...");

    {
        HeldKey ctrl(SDL_SCANCODE_LCTRL);
        page->OnKeyDown(SDLK_F5);
    }
    main->UpdateAndDraw();
    EXPECT_FALSE(page->IsCapturing());
    EXPECT_FALSE(page->addMode);
    ASSERT_TRUE(Action("Slot CF5").combos[0].has_value());
    EXPECT_EQ(KeybindAction::ComboText(*Action("Slot CF5").combos[0]), "Ctrl + F5");
    EXPECT_EQ(guild.BindingsText(), "Ctrl + G, F9, F10");
    EXPECT_EQ(KeyText("Guild"), "Ctrl + G, F9, F10") << "the row shows its combinations again";
    EXPECT_EQ(KeyText("Options"), "Ctrl + O");
    EXPECT_TRUE(texts.timedLines.empty());
}

TEST_F(HotkeysPageTest, ExtraMouseButtonsAndTheWheelCanBeBound) {
    struct Case {
        const char* row;
        std::function<void()> press;
        const char* shown;
    };
    const Case cases[] = {
        {"Bestiary", [this] { PushMouseButton(SDL_BUTTON_X2); }, "Mouse 5"},
        {"Guild", [this] { PushWheel(1); }, "Mouse Scroll Up"},
        {"Talents", [this] { PushWheel(-1); }, "Mouse Scroll Down"},
        {"Quest Log", [this] { PushMouseButton(SDL_BUTTON_MIDDLE); }, "Mouse Middle"},
    };
    for (const Case& c : cases) {
        Change(c.row);
        c.press();
        EXPECT_FALSE(page->IsCapturing()) << c.row;
        EXPECT_EQ(KeyText(c.row), c.shown) << c.row;
    }
    // The middle button belonged to a slot, which lost it.
    EXPECT_EQ(KeyText("Slot MC"), "");
}

TEST_F(HotkeysPageTest, EnterAndSpaceAreIgnoredAndEscapeEnds) {
    Action("Guild").combos[1] = KeyCombo{SDLK_F9, {0, 0, 0}};
    Change("Guild");
    PushKey(SDLK_RETURN);
    PushKey(SDLK_SPACE);
    EXPECT_TRUE(page->IsCapturing());
    PushKey(SDLK_ESCAPE);
    EXPECT_FALSE(page->IsCapturing());
    EXPECT_EQ(KeyText("Guild"), "Ctrl + G, F9");
    EXPECT_EQ(Action("Guild").combos[0]->key, 'g');
}

TEST_F(HotkeysPageTest, ACaptureMovedToAnotherRowGivesTheRowItLeavesItsCombinationsBack) {
    Change("Guild");
    ASSERT_EQ(KeyText("Guild"), " Press...");
    page->list->onActivate(*page->list->GetItem(RowOf("Options")));
    client.RunOneFrame();
    EXPECT_EQ(page->list->GetItem(page->captureRow)->text, "Options");
    EXPECT_EQ(KeyText("Options"), " Press...");
    EXPECT_EQ(KeyText("Guild"), "Ctrl + G");
    page->SelectAction(&Action("Talents"));
    client.RunOneFrame();
    EXPECT_NE(KeyText("Options"), " Press...");
    EXPECT_EQ(KeyText("Talents"), " Press...");
}

TEST_F(HotkeysPageTest, SelectingAnActionWithoutARowEndsTheRunningCapture) {
    KeybindAction unlisted("Hotkeys", "Not in the table", KeyCombo{SDLK_F12, {0, 0, 0}});
    Select("Guild");
    Click(*page->addButton);
    client.RunOneFrame();
    ASSERT_TRUE(page->IsCapturing());
    ASSERT_TRUE(page->addMode);

    page->SelectAction(&unlisted);
    client.RunOneFrame();
    EXPECT_FALSE(page->IsCapturing());
    EXPECT_FALSE(page->addMode);
    EXPECT_EQ(page->list->selected, 0);
    EXPECT_EQ(gui->focus, page);
    EXPECT_EQ(KeyText("Guild"), "Ctrl + G");
    EXPECT_FALSE(page->resetAllButton->HasFlag(GUIControlFlag::Disabled));
    // The next key binds nothing.
    PushKey(SDLK_F9);
    EXPECT_FALSE(Action("Guild").combos[1].has_value());
    EXPECT_EQ(KeyText("Guild"), "Ctrl + G");
}

TEST_F(HotkeysPageTest, AddEraseResetAndReset) {
    KeybindAction& guild = Action("Guild");
    Select("Guild");
    Click(*page->addButton);
    PushKey(SDLK_F9);
    EXPECT_EQ(KeyText("Guild (2)"), "F9");
    ASSERT_TRUE(guild.combos[1].has_value());

    Select("Guild");
    Click(*page->addButton);
    PushKey(SDLK_F10);
    EXPECT_EQ(KeyText("Guild (3)"), "F10");
    // All three are set now.
    Select("Guild");
    EXPECT_TRUE(page->addButton->HasFlag(GUIControlFlag::Disabled));
    EXPECT_FALSE(page->changeButton->HasFlag(GUIControlFlag::Disabled));

    // Erase empties the row and the combination; the row stays until the list is rebuilt.
    Select("Guild (2)");
    Click(*page->eraseButton);
    client.RunOneFrame();
    EXPECT_EQ(KeyText("Guild (2)"), "");
    EXPECT_FALSE(guild.combos[1].has_value());

    Click(*page->resetButton);
    client.RunOneFrame();
    EXPECT_EQ(KeyText("Guild"), "Ctrl + G");
    EXPECT_FALSE(guild.combos[2].has_value());
    EXPECT_EQ(std::count_if(KeybindTable.begin(), KeybindTable.end(),
                            [](const KeybindAction* a) { return a->name == "Guild"; }),
              1);

    // Reset all waits for the confirmation.
    Action("Bestiary").combos[0].reset();
    Click(*page->resetAllButton);
    client.RunOneFrame();
    EXPECT_FALSE(Action("Bestiary").combos[0].has_value());
    ConfirmResetAll();
    EXPECT_TRUE(Action("Bestiary").combos[0].has_value());
    EXPECT_EQ(KeyText("Bestiary"), "Ctrl + B");
}

TEST_F(HotkeysPageTest, ACaptureStartedWhileResetAllAsksFollowsItsActionIntoTheRebuiltList) {
    // Two extra rows of Guild's go with the reset, so every later row moves up by two: the row
    // two above the "Character" category is captured, and "Character" takes its index.
    KeybindAction& guild = Action("Guild");
    guild.combos[1] = KeyCombo{SDLK_F9, {0, 0, 0}};
    guild.combos[2] = KeyCombo{SDLK_F10, {0, 0, 0}};
    page->FillList();
    int captured = RowOf("Character") - 2;
    ASSERT_GT(captured, RowOf("Guild (3)"));
    KeybindAction* action = page->BindingOf(captured).action;
    ASSERT_NE(action, nullptr);

    Click(*page->resetAllButton);
    client.RunOneFrame();
    page->list->onActivate(*page->list->GetItem(captured));
    ASSERT_TRUE(page->IsCapturing());
    ConfirmResetAll();
    ASSERT_FALSE(guild.combos[1].has_value());

    ASSERT_TRUE(page->IsCapturing());
    EXPECT_EQ(page->BindingOf(page->captureRow).action, action);
    EXPECT_EQ(page->list->GetItem(page->captureRow)->text, action->name);
    PushKey(SDLK_F11);
    EXPECT_FALSE(page->IsCapturing());
    ASSERT_TRUE(action->combos[0].has_value());
    EXPECT_EQ(action->combos[0]->key, SDLK_F11);
    EXPECT_EQ(KeyText(action->name), "F11");

    // Escape ends a capture carried over the same way.
    Click(*page->resetAllButton);
    client.RunOneFrame();
    page->list->onActivate(*page->list->GetItem(RowOf(action->name)));
    ConfirmResetAll();
    PushKey(SDLK_ESCAPE);
    EXPECT_FALSE(page->IsCapturing());
    EXPECT_EQ(KeyText(action->name), action->BindingsText());
}

TEST_F(HotkeysPageTest, AChangedBindingSurvivesARestart) {
    Change("World Map");
    {
        HeldKey alt(SDL_SCANCODE_LALT);
        HeldKey shift(SDL_SCANCODE_LSHIFT);
        PushKey(SDLK_k, KMOD_LALT | KMOD_LSHIFT);
    }
    ASSERT_TRUE(client.Click(OptionsDialog::CloseId));
    Keybinds::ResetDefaults();
    Options reloaded;
    const std::optional<KeyCombo>& combo = Action("World Map").combos[0];
    ASSERT_TRUE(combo.has_value());
    EXPECT_EQ(*combo, (KeyCombo{SDLK_k, {KeyLeftAlt, KeyLeftShift, 0}}));
    EXPECT_EQ(KeybindAction::ComboText(*combo), "Shift + Alt + K");
}

// On the login screen no key-up reaches the bindings: a combination set there, let go there, works
// at its first press in the game that follows.
TEST_F(HotkeysPageTest, ACombinationSetOnTheLoginScreenWorksAtItsFirstPressInTheGame) {
    Change("Toggle Fight Mode");
    {
        HeldKey ctrl(SDL_SCANCODE_LCTRL);
        PushKey(SDLK_F5, KMOD_LCTRL);
        Push(SdlEvents::Key(SDL_KEYUP, SDLK_F5, KMOD_LCTRL));
    }
    ASSERT_EQ(KeyText("Toggle Fight Mode"), "Ctrl + F5");
    DevServer server;
    ASSERT_TRUE(client.ConnectTo(server));
    main->EnterGame(1);
    client.RunOneFrame();
    GameScreen* screen = main->GetGameScreen();
    ASSERT_NE(screen, nullptr);
    const bool fightMode = screen->fightMode;
    {
        HeldKey ctrl(SDL_SCANCODE_LCTRL);
        PushKey(SDLK_F5, KMOD_LCTRL);
        Push(SdlEvents::Key(SDL_KEYUP, SDLK_F5, KMOD_LCTRL));
    }
    EXPECT_NE(screen->fightMode, fightMode);
}

TEST_F(HotkeysPageTest, OpeningAtAnActionStartsItsCapture) {
    ASSERT_TRUE(client.Click(OptionsDialog::CloseId));
    client.RunOneFrame();
    OptionsDialog opener;
    opener.OpenAtHotkey(&Action("Talents"));
    client.RunOneFrame();
    EXPECT_EQ(opener.GetActivePage(), OptionsDialog::HotkeysPage);
    OptionsHotkeysControl* opened = opener.GetHotkeysPage();
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(opened->HasFlag(GUIControlFlag::Hidden));
    EXPECT_TRUE(Labelled<GUITab>("Hotkeys")->active);
    EXPECT_FALSE(Labelled<GUITab>("Interface")->active);
    EXPECT_EQ(opened->list->GetItem(opened->captureRow)->text, "Talents");
    // Main's object did not build this window: it only brings it up.
    dialog->OpenAtHotkey(&Action("Guild"));
    EXPECT_EQ(dialog->GetHotkeysPage(), nullptr);
    EXPECT_EQ(opened->list->GetItem(opened->captureRow)->text, "Talents");
}

} // namespace
