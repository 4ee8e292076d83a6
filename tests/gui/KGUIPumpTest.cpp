#include "GuiTestWindow.h"
#include "SdlEvents.h"

#include "engine/InputEvent.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIDropdown.h"
#include "gui/GUIMenu.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace SdlEvents;

// Records what the window's event pump hands to the GUI directly.
class Listener : public GUIControl {
public:
    explicit Listener(std::vector<std::string>& log, int x = 0, int y = 0) : log(log) {
        SetRect(x, y, 200, 200);
        width = height = 200;
    }
    void OnPress(int x, int y) override { log.push_back("press " + Point(x, y)); }
    void OnReleaseInternal(int x, int y) override { log.push_back("release " + Point(x, y)); }
    void OnRightPress(int x, int y) override { log.push_back("rightpress " + Point(x, y)); }
    void OnRightRelease(int x, int y) override { log.push_back("rightrelease " + Point(x, y)); }
    void OnMouseMove(int x, int y) override { log.push_back("move " + Point(x, y)); }
    void OnScroll(int delta) override { log.push_back("scroll " + std::to_string(delta)); }
    void OnKeyDown(int key) override { log.push_back("key " + std::to_string(key)); }

private:
    static std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    std::vector<std::string>& log;
};

class KGUIPump : public testing::Test {
protected:
    KGUIPump() {
        test.OpenNativeWindow();
        test.window.ProcessEvents();
        listener = new Listener(log);
        test.gui.AddControl(listener, true);
        test.gui.focus = listener;
    }

    void Pump(const std::vector<SDL_Event>& events) {
        Push(events);
        test.window.ProcessEvents();
        while (test.window.HasEvents()) {
            test.window.PopEvent();
        }
    }

    GuiTestWindow test;
    std::vector<std::string> log;
    Listener* listener;
};

TEST_F(KGUIPump, MouseReachesTheGuiDuringThePump) {
    Pump({Motion(10, 20), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 11, 21),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 22),
          Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 13, 23),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 14, 24), Wheel(1)});
    EXPECT_EQ(log, (std::vector<std::string>{"move 10,20", "press 11,21", "release 12,22", "rightpress 13,23",
                                             "rightrelease 14,24", "key " + std::to_string(KeyScrollUp),
                                             "scroll -1"}));
}

TEST_F(KGUIPump, KeysAndTypedTextReachTheFocus) {
    Pump({Key(SDL_KEYDOWN, SDLK_RETURN), Key(SDL_KEYUP, SDLK_RETURN), Text("\xC3\xA9")});
    EXPECT_EQ(log, (std::vector<std::string>{"key 13", "key 0"})) << "key up goes to the game only";
}

TEST_F(KGUIPump, ButtonClickedThroughRealEvents) {
    auto* button = new GUIButton;
    button->SetRect(300, 300, 80, 24);
    int clicks = 0;
    button->onClick = [&](int, int) { ++clicks; };
    test.gui.AddControl(button, true);
    Pump({Motion(310, 310)});
    test.gui.Draw();
    Pump({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 310, 310),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 310, 310)});
    EXPECT_EQ(clicks, 1);
}

// A window that one event of a pump closes takes none of the pump's later events, however it
// closes: no press, release, wheel step, key, typed text or Enter reaches it or its controls, and
// while it still covers the point the presses go to nothing under it either.
TEST_F(KGUIPump, AWindowClosedByAnEventTakesNoLaterEventOfThePump) {
    constexpr int WindowId = 500;
    constexpr int SaveId = 501;
    struct Case {
        const char* name;
        std::function<void(KGUI&, GUIDialog&)> close;
    };
    const Case cases[] = {
        {"queued for removal", [](KGUI& gui, GUIDialog&) { gui.RemoveLater(WindowId); }},
        {"closed after the pump", [](KGUI&, GUIDialog& dialog) { dialog.Close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* dialog = new GUIDialog;
        dialog->id = WindowId;
        dialog->SetRect(300, 100, 400, 400);
        test.gui.AddControl(dialog, true);
        auto* inside = new Listener(log, 320, 130);
        dialog->AddChild(inside, true);
        auto* close = new GUIButton;
        close->SetRect(320, 450, 80, 24);
        close->onClick = [&, dialog](int, int) { c.close(test.gui, *dialog); };
        dialog->AddChild(close, true);
        int saves = 0;
        auto* save = new GUIButton;
        save->id = SaveId;
        save->SetRect(420, 450, 80, 24);
        save->onClick = [&saves](int, int) { ++saves; };
        dialog->AddChild(save, true);
        test.gui.defaultButtonId = SaveId;
        // The listener in the window has the keyboard.
        test.gui.focus = inside;
        Pump({Motion(330, 460)});
        test.gui.Draw();
        log.clear();

        Pump({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 330, 460),
              Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 330, 460), Key(SDL_KEYDOWN, SDLK_RETURN),
              Key(SDL_KEYUP, SDLK_RETURN), Text("x"), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 40, 40),
              Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 330, 140),
              Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 330, 140), Wheel(1)});
        EXPECT_EQ(saves, 0);
        // Both listeners take the release that closes the window; then only the one beside it
        // takes the press outside the window and, as every control, the next release.
        EXPECT_EQ(log, (std::vector<std::string>{"release 330,460", "release 330,460", "press 40,40",
                                                 "release 330,140"}));
        test.gui.Draw();
        EXPECT_EQ(test.gui.FindWindow(WindowId), nullptr);
        test.gui.focus = listener;
        log.clear();
    }
}

// A window hidden by a click (a side window's close, an invitation's "Reject") is still drawn until
// the next frame: the second click of a double click where it lay is its own, reaches nothing
// beneath it in the GUI, and its queued copy names the window, which is no longer open. After the
// next frame the place is bare and a press there reaches what lies beneath.
TEST_F(KGUIPump, AWindowHiddenByAnEventCoversWhatLiesBeneathUntilTheNextFrame) {
    auto* beneath = new GUIDialog;
    beneath->SetRect(250, 50, 300, 300);
    test.gui.AddControl(beneath, true);
    beneath->AddChild(new Listener(log, 300, 100), true);
    auto* window = new GUIDialog;
    window->SetRect(280, 80, 200, 200);
    test.gui.AddControl(window, true);
    auto* hide = new GUIButton;
    hide->SetRect(320, 120, 80, 24);
    hide->onClick = [window](int, int) { window->SetFlag(GUIControlFlag::Hidden, true); };
    window->AddChild(hide, true);
    Pump({Motion(330, 130)});
    test.gui.Draw();
    log.clear();

    Push({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 330, 130), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 330, 130),
          Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 330, 130), Wheel(1)});
    test.window.ProcessEvents();
    ASSERT_TRUE(window->HasFlag(GUIControlFlag::Hidden));
    std::vector<int32_t> windows;
    while (test.window.HasEvents()) {
        InputEvent event = test.window.PopEvent();
        if (event.type == EventLeftDown || event.type == EventWheel)
            windows.push_back(event.window);
    }
    EXPECT_EQ(windows, (std::vector<int32_t>{window->serial, window->serial, window->serial}));
    EXPECT_FALSE(test.gui.IsWindowOpen(window->serial));
    // Releases reach every control, the wheel's key the keyboard's holder; the press and the wheel
    // step reach nothing beneath.
    EXPECT_EQ(log, (std::vector<std::string>{"release 330,130", "release 330,130",
                                             "key " + std::to_string(KeyScrollUp)}));

    test.gui.Draw();
    log.clear();
    Pump({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 330, 130)});
    EXPECT_EQ(log, (std::vector<std::string>{"press 330,130"}));
}

// A window a click opens has no size until the frame lays it out, yet the GUI's press routing finds
// it where it asked to be: the next press of the same pump there is the window's, its queued copy
// names the window, and the window is the one a press there reaches.
TEST_F(KGUIPump, AWindowOpenedByAnEventLiesWhereItAskedToBeBeforeItIsLaidOut) {
    GUIDialog* opened = nullptr;
    auto* open = new GUIButton;
    open->SetRect(600, 20, 80, 24);
    open->onClick = [&](int, int) {
        opened = new GUIDialog;
        opened->SetRect(250, 50, 300, 300);
        test.gui.AddControl(opened, true);
    };
    test.gui.AddControl(open, true);
    Pump({Motion(610, 30)});
    test.gui.Draw();
    Push({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 610, 30), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 610, 30),
          Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 330, 130)});
    test.window.ProcessEvents();
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->width, 0) << "not laid out before the next frame";
    std::vector<int32_t> windows;
    while (test.window.HasEvents()) {
        InputEvent event = test.window.PopEvent();
        if (event.type == EventLeftDown)
            windows.push_back(event.window);
    }
    EXPECT_EQ(windows, (std::vector<int32_t>{open->serial, opened->serial}));
    EXPECT_EQ(test.gui.OpenWindowAt(330, 130), opened);
    EXPECT_EQ(test.gui.OpenWindowAt(560, 130), nullptr);
    // Every "what lies here" question of the game's answers the same: the battle list, the action
    // bar and the side windows ask these.
    EXPECT_EQ(test.gui.WindowAt(330, 130), opened);
    EXPECT_EQ(test.gui.ControlAt(330, 130), opened);
    EXPECT_TRUE(test.gui.IsWindowOnTopAt(opened, 330, 130));
}

// What the GUI made of a press travels with its queued copy: the left press that came while a
// menu was open is the menu's, the next one of the same pump, after the menu closed, is not; one
// that opens a menu (a drop-down's list) is that menu's too.
TEST_F(KGUIPump, APressWhileAMenuWasOpenIsMarkedOnItsOwnQueuedCopy) {
    auto* menu = new GUIMenu;
    menu->SetRect(300, 300, 100, 26);
    menu->AddItem(1, "One", true, nullptr, nullptr);
    test.gui.AddControl(menu, true);
    auto* dropdown = new GUIDropdown;
    dropdown->SetRect(500, 100, 120, 24);
    dropdown->SetOptions({"North", "East"});
    test.gui.AddControl(dropdown, true);
    test.gui.Draw();
    Push({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 310, 310),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 310, 310),
          Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10),
          Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 510, 110)});
    test.window.ProcessEvents();
    std::vector<bool> taken;
    while (test.window.HasEvents()) {
        InputEvent event = test.window.PopEvent();
        if (event.type == EventLeftDown)
            taken.push_back(event.takenByGui);
    }
    EXPECT_EQ(taken, (std::vector<bool>{true, false, true}));
    EXPECT_NE(test.gui.openMenu, nullptr) << "the drop-down's list";
}

} // namespace
