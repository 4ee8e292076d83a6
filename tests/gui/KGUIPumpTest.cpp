#include "GuiTestWindow.h"
#include "SdlEvents.h"

#include "engine/InputEvent.h"
#include "gui/GUIButton.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace SdlEvents;

// Records what the window's event pump hands to the GUI directly.
class Listener : public GUIControl {
public:
    explicit Listener(std::vector<std::string>& log) : log(log) {
        SetRect(0, 0, 200, 200);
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

} // namespace
