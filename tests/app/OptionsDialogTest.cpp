// The options window in the running client: building and placing it, every control's effect on
// the settings, values from a damaged talvrin.ini, the frame-rate box, closing, and game-field
// stretching as the game view and the camera window show it.
#include "OptionsWindowFixture.h"

#include "DevServer.h"
#include "FakeClock.h"
#include "ReadFile.h"
#include "SdlEvents.h"
#include "app/OptionsHotkeysControl.h"
#include "app/OptionsInterfaceControl.h"
#include "app/OptionsMouseControl.h"
#include "app/OptionsScreenControl.h"
#include "app/OptionsSystemControl.h"
#include "app/ScreenSizeToggle.h"
#include "dialogs/library_social/CameraWindow.h"
#include "engine/FontRegistry.h"
#include "engine/KFont.h"
#include "gamescreen/GameScreen.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"
#include "gui/GUISlider.h"
#include "gui/GUITab.h"
#include "gui/GUITextbox.h"
#include "world/Map.h"

#include <SDL.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

namespace {

using Page = int;

// The smallest window, 880 by 680, is the tightest fit. The options window spans y 30 to 650, so
// 30 pixels stay free above and below. An x of 224 is centred for a width of 880 - 2 * 224 = 432.
TEST_F(OptionsWindowTest, OpensCentredOnTheSmallestWindowAndASecondOpenLeavesItAsItIs) {
    main->GetWindow()->SetSize(880, 680);
    Open(OptionsDialog::InterfacePage);
    GUIControl* window = gui->FindControl(OptionsDialog::WindowId);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->x, 224);
    EXPECT_EQ(window->y, 30);
    EXPECT_EQ(window->y + window->height, 650);
    EXPECT_EQ(static_cast<GUIDialog*>(window)->title, "Options");
    for (const char* tab : {"Interface", "Screen", "Hotkeys", "Mouse", "System"})
        EXPECT_NE(Labelled<GUITab>(tab), nullptr) << tab;

    // Another window on top; a second open builds nothing and leaves the options window below it.
    auto* other = new GUIDialog;
    other->SetRect(0, 0, 50, 50);
    gui->AddControl(other, true);
    // Moving off the page it was opened on gives the later page check its meaning: a second open
    // that rebuilt or reset the window would no longer report the System page.
    dialog->ShowPage(OptionsDialog::SystemPage);
    EXPECT_FALSE(dialog->OpenDialog());
    EXPECT_EQ(gui->root->children.back(), other);
    EXPECT_EQ(dialog->GetActivePage(), OptionsDialog::SystemPage);
    // FindControl hands back a single control, so it could not reveal a duplicate. Counting the
    // root's children by id does.
    EXPECT_EQ(std::count_if(gui->root->children.begin(), gui->root->children.end(),
                            [](GUIControl* c) { return c->id == OptionsDialog::WindowId; }),
              1);
}

TEST_F(OptionsWindowTest, TabsShowOnePageAtATime) {
    Open(OptionsDialog::InterfacePage);
    struct Case {
        const char* tab;
        int page;
    };
    // The window opens on Interface, so that tab comes last: clicking it first would pass even if
    // tabs did nothing. By then Interface has been hidden by four other pages and has to come
    // back.
    const Case cases[] = {{"Screen", OptionsDialog::ScreenPage},
                          {"Hotkeys", OptionsDialog::HotkeysPage},
                          {"Mouse", OptionsDialog::MousePage},
                          {"System", OptionsDialog::SystemPage},
                          {"Interface", OptionsDialog::InterfacePage}};
    for (const Case& c : cases) {
        GUITab* tab = Labelled<GUITab>(c.tab);
        ASSERT_NE(tab, nullptr) << c.tab;
        Click(*tab);
        client.RunOneFrame();
        EXPECT_EQ(dialog->GetActivePage(), c.page) << c.tab;
        const std::pair<GUIControl*, int> pages[] = {
            {static_cast<GUIControl*>(dialog->GetInterfacePage()), OptionsDialog::InterfacePage},
            {static_cast<GUIControl*>(dialog->GetSystemPage()), OptionsDialog::SystemPage},
            {static_cast<GUIControl*>(dialog->GetHotkeysPage()), OptionsDialog::HotkeysPage},
            {static_cast<GUIControl*>(dialog->GetScreenPage()), OptionsDialog::ScreenPage},
            {static_cast<GUIControl*>(dialog->GetMousePage()), OptionsDialog::MousePage}};
        // The Hidden flag must be the exact opposite of being the chosen page, so this catches
        // both a page left showing and a chosen page left hidden. Five tabs times five pages make
        // 25 checks.
        for (const auto& [control, number] : pages)
            EXPECT_EQ(control->HasFlag(GUIControlFlag::Hidden), number != c.page) << c.tab << " " << number;
    }
}

// How a table row drives its control: Click presses a checkbox or button, Next and Previous move a
// selector one step, and Slide sets a slider's value directly.
enum class Act { Click, Next, Previous, Slide };

// One row of the table below: the page to show, the control's label, what to do with it, and the
// text the setting must then hold. A new control needs only a new row.
struct ControlCase {
    Page page;
    const char* control;
    Act act;
    // The slider value for Act::Slide. The other acts ignore it and their rows hold 0.
    int amount;
    // A reference, so a row points at the Settings entry itself and has to name an object that
    // outlives the table.
    const Setting& setting;
    // Compared as the stored text, not as a parsed value: a checkbox ends as "true" or "false", a
    // slider at 70 as "70".
    const char* stored;
};

// Every control from the settings' defaults, in an order where nothing covers the next control.
const ControlCase ControlCases[] = {
    {OptionsDialog::InterfacePage, "Theme", Act::Next, 0, Settings::Theme, "1"},
    {OptionsDialog::InterfacePage, "Font", Act::Next, 0, Settings::Font, "14550"},
    {OptionsDialog::InterfacePage, "Skin", Act::Previous, 0, Settings::Skin, "14556"},
    {OptionsDialog::InterfacePage, "Stat bars", Act::Next, 0, Settings::StatBarPosition, "1"},
    {OptionsDialog::InterfacePage, "Enable dual interface", Act::Click, 0, Settings::LeftBarWidth, "0"},
    {OptionsDialog::InterfacePage, "Force new windows to the right", Act::Click, 0, Settings::ForceWindowsRight, "false"},
    {OptionsDialog::InterfacePage, "Automatically open private chat tabs", Act::Click, 0, Settings::AutoOpenTab, "false"},
    {OptionsDialog::InterfacePage, "Show experience and kill counters", Act::Click, 0, Settings::ExperienceCalculator,
     "false"},
    {OptionsDialog::InterfacePage, "Show new loot indicators", Act::Click, 0, Settings::LootIndicator, "false"},
    {OptionsDialog::InterfacePage, "Show network latency indicator", Act::Click, 0, Settings::LatencyIndicator, "true"},
    {OptionsDialog::ScreenPage, "Narrow", Act::Click, 0, Settings::ScreenSize, "0"},
    {OptionsDialog::ScreenPage, "Buff display", Act::Next, 0, Settings::Buffs, "1"},
    {OptionsDialog::ScreenPage, "Loot messages", Act::Next, 0, Settings::LootMessageDisplay, "2"},
    {OptionsDialog::ScreenPage, "Message style", Act::Next, 0, Settings::MessageType, "1"},
    {OptionsDialog::ScreenPage, "Target style", Act::Next, 0, Settings::TargetStyle, "1"},
    {OptionsDialog::ScreenPage, "Screen health & mana", Act::Next, 0, Settings::ScreenStats, "1"},
    {OptionsDialog::ScreenPage, "Health & mana size", Act::Slide, 70, Settings::ScreenStatsSize, "70"},
    {OptionsDialog::ScreenPage, "Health & mana distance", Act::Slide, 33, Settings::ScreenStatsMargin, "33"},
    {OptionsDialog::ScreenPage, "Player Animation Opacity", Act::Slide, 100, Settings::PlayerAnimationOpacity, "100"},
    {OptionsDialog::ScreenPage, "Other Animation Opacity", Act::Slide, 12, Settings::CreatureAnimationOpacity, "12"},
    {OptionsDialog::ScreenPage, "Show inline mana bar", Act::Click, 0, Settings::ManaBar, "true"},
    {OptionsDialog::ScreenPage, "Health & mana colors", Act::Next, 0, Settings::StatColors, "1"},
    {OptionsDialog::HotkeysPage, "Spacebar action", Act::Next, 0, Settings::Spacebar, "2"},
    {OptionsDialog::HotkeysPage, "Two key diagonal walking", Act::Click, 0, Settings::DiagonalWalking, "false"},
    {OptionsDialog::HotkeysPage, "Show exhaust animations", Act::Click, 0, Settings::CooldownAnimations, "false"},
    {OptionsDialog::MousePage, "Show action menu on right click", Act::Click, 0, Settings::EnableMenu, "true"},
    {OptionsDialog::MousePage, "Smart Cursor", Act::Click, 0, Settings::SmartCursor, "true"},
    {OptionsDialog::MousePage, "Classic", Act::Click, 0, Settings::SmartCursor, "false"},
    {OptionsDialog::MousePage, "Show hover animations", Act::Click, 0, Settings::HoverAnimations, "false"},
    {OptionsDialog::MousePage, "Show hover cursor", Act::Click, 0, Settings::HoverCursor, "false"},
    {OptionsDialog::MousePage, "Items", Act::Click, 0, Settings::GameTooltips, "false"},
    {OptionsDialog::MousePage, "Monsters", Act::Click, 0, Settings::MonsterTooltips, "false"},
    {OptionsDialog::MousePage, "Players", Act::Click, 0, Settings::PlayerTooltips, "false"},
    // Unticked, the squares keep their 32 pixels: the key says so by its name.
    {OptionsDialog::SystemPage, "Enable game field stretching", Act::Click, 0, Settings::DontResize, "true"},
    {OptionsDialog::SystemPage, "Enable timer-based movement", Act::Click, 0, Settings::TimerMovement, "false"},
    {OptionsDialog::SystemPage, "Enable smooth floor fading", Act::Click, 0, Settings::FloorFading, "false"},
    {OptionsDialog::SystemPage, "Enable smooth sidestepping", Act::Click, 0, Settings::SmoothSidestep, "false"},
    {OptionsDialog::SystemPage, "Enable pulsating low health warning", Act::Click, 0, Settings::HealthWarning, "false"},
    {OptionsDialog::SystemPage, "Send automatic crash & bug reports", Act::Click, 0, Settings::CrashReporting, "true"},
    {OptionsDialog::SystemPage, "144", Act::Click, 0, Settings::FpsLimit, "144"},
    {OptionsDialog::SystemPage, "60", Act::Click, 0, Settings::FpsLimit, "60"},
    {OptionsDialog::SystemPage, "300", Act::Click, 0, Settings::FpsLimit, "300"},
    {OptionsDialog::SystemPage, "None", Act::Click, 0, Settings::FpsLimit, "0"},
    {OptionsDialog::SystemPage, "OpenGL", Act::Click, 0, Settings::EngineBackend, "3"},
};

// All rows share one window and one set of settings, so each row starts from what the rows before
// it left. "Smart Cursor" stores true before "Classic" stores false, and "Screen health & mana"
// must be stepped before its size and distance sliders, which are hidden by default and write
// nothing while hidden. Sorting or dropping rows can break later ones.
TEST_F(OptionsWindowTest, EachControlWritesItsSetting) {
    Open(OptionsDialog::InterfacePage);
    for (const ControlCase& c : ControlCases) {
        dialog->ShowPage(c.page);
        // Runs a frame with the page showing before the control is looked up and used, so the row
        // acts on a page that has already been through the loop.
        client.RunOneFrame();
        switch (c.act) {
        case Act::Click: {
            // The table does not say which kind of control a click row means. The label is tried
            // as a checkbox first, then as a button, which is how rows such as "144" and "OpenGL"
            // are found.
            GUIControl* control = Labelled<GUICheckbox>(c.control);
            if (!control)
                control = Labelled<GUIButton>(c.control);
            ASSERT_NE(control, nullptr) << c.control;
            Click(*control);
            break;
        }
        case Act::Next:
        case Act::Previous: {
            GUISelector* selector = Labelled<GUISelector>(c.control);
            ASSERT_NE(selector, nullptr) << c.control;
            Step(*selector, c.act == Act::Next);
            break;
        }
        case Act::Slide: {
            GUISlider* slider = Labelled<GUISlider>(c.control);
            ASSERT_NE(slider, nullptr) << c.control;
            // No mouse is involved: the value is only placed in the slider. The setting changes
            // when the frame after the switch handles the visible slider, so that frame is needed
            // before the stored text is read.
            slider->value = c.amount;
            break;
        }
        }
        client.RunOneFrame();
        EXPECT_EQ(Stored(c.setting), c.stored) << c.control;
    }
    // The engine is only stored, with the player told when it takes effect.
    EXPECT_NE(gui->FindControl(KGUI::MessageBoxId), nullptr);
    // OpenGL was the last row, so its button alone must be lit; a choice that left an earlier
    // button toggled would fail here.
    for (GUIButton* button : dialog->GetSystemPage()->engineButtons)
        EXPECT_EQ(button->toggled, button->label == "OpenGL") << button->label;
}

TEST_F(OptionsWindowTest, TheRendererChoicesSayWhatEachDoesHere) {
    Open(OptionsDialog::SystemPage);
    struct Choice {
        std::string label;
        std::string tooltip;
    };
    // Linux has no Direct3D: two choices leave SDL to take the first renderer that works.
    const std::vector<Choice> expected = {
        {"Default", "The first renderer that works here: OpenGL on most computers."},
        {"Same as Default", "There is no Direct3D here: the renderer the default takes."},
        {"OpenGL", "The OpenGL renderer; where it does not start, another one."},
    };
    const std::vector<GUIButton*>& buttons = dialog->GetSystemPage()->engineButtons;
    // Stops the test on a different number of buttons, because the loop indexes both lists with
    // the same i and the click below needs buttons[1].
    ASSERT_EQ(buttons.size(), expected.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->label, expected[i].label);
        EXPECT_EQ(buttons[i]->tooltipText, expected[i].tooltip) << expected[i].label;
    }
    client.RunOneFrame();
    // The stored number is not the button's index: "Same as Default" at index 1 stores 2, and
    // "OpenGL" at index 2 stores 3. A stored 1 belongs to no button, which the damaged values rely
    // on.
    Click(*buttons[1]);
    client.RunOneFrame();
    EXPECT_EQ(Stored(Settings::EngineBackend), "2");
}

// No frame runs between a step and its checks, so theme, font and skin have to be applied inside
// the selector's own change and not on the next frame.
TEST_F(OptionsWindowTest, LookChangesReachTheWholeGuiAtOnce) {
    GUITheme* before = gui->theme;
    // Kept only to compare addresses. Changing the font may release what belonged to the old one,
    // so this pointer should not be dereferenced after the step.
    KFont* fontBefore = main->GetWindow()->GetDefaultFont();
    Open(OptionsDialog::InterfacePage);
    Step(*Labelled<GUISelector>("Theme"), true);
    EXPECT_NE(gui->theme, before);
    Step(*Labelled<GUISelector>("Font"), true);
    EXPECT_NE(main->GetWindow()->GetDefaultFont(), fontBefore);
    // Back to the first font: the sheets of the one before are given back (the leak check sees it).
    Step(*Labelled<GUISelector>("Font"), false);
    // One step forward and one back must land on the registry's first font, which is stored by its
    // sprite id written as decimal text.
    EXPECT_EQ(Stored(Settings::Font), std::to_string(FontRegistry().front().spriteId));
    // The skin has to reach both the root and the already open options window. The window also
    // takes its light edge colour from the new skin, so a change that only affected windows built
    // later would fail.
    Step(*Labelled<GUISelector>("Skin"), false);
    GUIControl* window = gui->FindControl(OptionsDialog::WindowId);
    EXPECT_EQ(gui->root->backgroundSprite, 14556);
    EXPECT_EQ(window->backgroundSprite, 14556);
    EXPECT_EQ(window->lightColor, options->GetSkinLightShade().Value());
}

// Text put straight into a setting, bypassing the controls, so it can hold values that no control
// would write.
struct DamagedCase {
    const Setting& setting;
    const char* stored;
};

// Values a hand-edited file may hold: out of range, negative, not numbers.
const DamagedCase DamagedValues[] = {
    {Settings::Theme, "7"},           {Settings::Font, "banana"},         {Settings::Skin, "-5"},
    {Settings::StatBarPosition, "9"}, {Settings::ScreenSize, "5"},        {Settings::Buffs, "-3"},
    {Settings::LootMessageDisplay, "42"}, {Settings::ScreenStats, "2"},   {Settings::ScreenStatsSize, "10"},
    {Settings::ScreenStatsMargin, "-20"}, {Settings::PlayerAnimationOpacity, "999"},
    {Settings::CreatureAnimationOpacity, "x1"}, {Settings::FpsLimit, "-7"}, {Settings::EngineBackend, "1"},
    {Settings::Spacebar, "9"},        {Settings::StatColors, "2147483647"}, {Settings::MessageType, "-2147483648"},
};

TEST_F(OptionsWindowTest, DamagedValuesShowClampedAndNothingBreaks) {
    // The values go in before the window opens, since its controls take their first state from the
    // settings when they are built.
    for (const DamagedCase& c : DamagedValues)
        Store(c.setting, c.stored);
    Open(OptionsDialog::InterfacePage);
    // Each page gets a frame of its own because sliders correct their setting only while they
    // show. Interface comes round again at the end, after the others have had their turn.
    for (int page : {OptionsDialog::ScreenPage, OptionsDialog::HotkeysPage, OptionsDialog::MousePage,
                     OptionsDialog::SystemPage, OptionsDialog::InterfacePage}) {
        dialog->ShowPage(page);
        client.RunOneFrame();
    }
    struct Shown {
        const char* selector;
        const char* text;
    };
    // Selectors must show a real entry for text outside their list, be it too large ("9" for the
    // stat bars gives "Bottom"), negative ("-3" for buffs gives "Icons") or no number ("banana"
    // for the font gives "Modern").
    const Shown selectors[] = {{"Theme", "Classic"},           {"Font", "Modern"},
                               {"Skin", "Modern Dark"},        {"Stat bars", "Bottom"},
                               {"Buff display", "Icons"},      {"Loot messages", "Screen only"},
                               {"Spacebar action", "Rotate character"}, {"Health & mana colors", "High Contrast"},
                               {"Message style", "Animated"}};
    for (const Shown& s : selectors) {
        GUISelector* selector = Labelled<GUISelector>(s.selector);
        ASSERT_NE(selector, nullptr) << s.selector;
        EXPECT_EQ(selector->currentText, s.text) << s.selector;
    }
    // Sliders show and write back the nearest value of their range once drawn.
    EXPECT_EQ(Stored(Settings::ScreenStatsSize), "20");
    // The size and distance sliders are hidden by default and would then leave their bad values
    // alone. The stored ScreenStats of 2 makes them show, so 10 rises to 20 and -20 to 0.
    EXPECT_EQ(Stored(Settings::ScreenStatsMargin), "0");
    // The opacity sliders stop at 255, so 999 comes down to it, while "x1" reads as 0.
    EXPECT_EQ(Stored(Settings::PlayerAnimationOpacity), "255");
    EXPECT_EQ(Stored(Settings::CreatureAnimationOpacity), "0");
    // Toggle buttons do not clamp as selectors do: a stored screen size of 5 or engine of 1
    // matches no button, so none is lit.
    for (GUIButton* button : dialog->GetScreenPage()->screenSizeToggle->buttons)
        EXPECT_FALSE(button->toggled) << button->label;
    for (GUIButton* button : dialog->GetSystemPage()->engineButtons)
        EXPECT_FALSE(button->toggled) << button->label;
    // The cast gives null both when the id is not found and when it belongs to another kind of
    // control, so the one assertion below covers both.
    auto* fps = dynamic_cast<GUITextbox*>(gui->FindControl(OptionsSystemControl::FpsLimitId));
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->GetText(), "0");
}

TEST_F(OptionsWindowTest, SlidersWriteOnlyWhileTheirPageShows) {
    // 10 lies under the slider's minimum of 20, so any write would turn it into 20. As long as 10
    // is still stored, the slider has written nothing.
    Store(Settings::ScreenStatsSize, "10");
    Open(OptionsDialog::SystemPage);
    client.RunOneFrame();
    EXPECT_EQ(Stored(Settings::ScreenStatsSize), "10");
    // Health and mana are hidden by default, and their sliders with them.
    dialog->ShowPage(OptionsDialog::ScreenPage);
    client.RunOneFrame();
    EXPECT_EQ(Stored(Settings::ScreenStatsSize), "10");
    // Showing the page is not enough: the slider itself has to be visible too. Stepping the
    // selector below clears its Hidden flag, and the next frame writes 20.
    EXPECT_TRUE(dialog->GetScreenPage()->sizeSlider->HasFlag(GUIControlFlag::Hidden));
    Step(*Labelled<GUISelector>("Screen health & mana"), true);
    client.RunOneFrame();
    EXPECT_FALSE(dialog->GetScreenPage()->sizeSlider->HasFlag(GUIControlFlag::Hidden));
    EXPECT_EQ(Stored(Settings::ScreenStatsSize), "20");
}

TEST_F(OptionsWindowTest, TheFrameRateBoxSetsTheLimitEveryFrame) {
    Open(OptionsDialog::SystemPage);
    auto* box = dynamic_cast<GUITextbox*>(gui->FindControl(OptionsSystemControl::FpsLimitId));
    ASSERT_NE(box, nullptr);
    struct Case {
        const char* typed;
        int limit;
    };
    // Leading digits count and the rest is dropped, so "90fps" gives 90. Empty text, text without
    // a leading number and negative numbers give 0, which means no limit. The last row is too big
    // for a 32-bit int and must end at the cap of 1000 instead of wrapping.
    const Case cases[] = {{"75", 75}, {"", 0}, {"abc", 0}, {"90fps", 90}, {"-5", 0}, {"99999999999999", 1000}};
    for (const Case& c : cases) {
        box->SetText(c.typed);
        client.RunOneFrame();
        EXPECT_EQ(options->GetFpsLimit(), c.limit) << c.typed;
    }
    // Only while the System page shows.
    box->SetText("33");
    dialog->ShowPage(OptionsDialog::MousePage);
    client.RunOneFrame();
    // 1000 is left from the last row of the table above, so reordering or extending that table
    // changes the number expected here.
    EXPECT_EQ(options->GetFpsLimit(), 1000);
}

TEST_F(OptionsWindowTest, APresetChangesTheRunningLoopsPacing) {
    Open(OptionsDialog::SystemPage);
    FakeClock clock;
    // Counts the sleeps recorded so far, runs one frame, and returns the first sleep that frame
    // added, in milliseconds, or -1 if it added none.
    auto firstSleepOfAFrame = [&] {
        size_t before = clock.Sleeps().size();
        client.RunOneFrame();
        std::vector<int> sleeps = clock.Sleeps();
        return sleeps.size() > before ? sleeps[before] : -1;
    };
    // Without a limit the loop does not sleep, so the sleeps measured below come from the presets.
    EXPECT_EQ(firstSleepOfAFrame(), -1);
    struct Case {
        const char* preset;
        int firstSleepMs;
    };
    // 144 frames a second leave 6.9 ms a frame, 60 run as 61 (16.4 ms), 300 leave 3.3 ms.
    const Case cases[] = {{"144", 6}, {"60", 16}, {"300", 3}, {"None", -1}};
    for (const Case& c : cases) {
        Click(*Labelled<GUIButton>(c.preset));
        // The press's frame stores the limit; the next frame is paced by it.
        client.RunOneFrame();
        EXPECT_EQ(firstSleepOfAFrame(), c.firstSleepMs) << c.preset;
    }
}

TEST_F(OptionsWindowTest, CloseWritesTheFileAndTheNextOpeningReadsIt) {
    Open(OptionsDialog::SystemPage);
    Click(*Labelled<GUIButton>("144"));
    client.RunOneFrame();
    ASSERT_TRUE(client.Click(OptionsDialog::CloseId));
    // Read before this test runs another frame, so the file has to be written as part of closing
    // and not at some later save or at exit.
    std::string ini = ReadFile(client.Config().ConfigFolder() + "/talvrin.ini");
    EXPECT_NE(ini.find("fpslimit=144"), std::string::npos);
    // Focus must be cleared along with the close, or it would still point at a control of a window
    // that is about to go.
    EXPECT_EQ(gui->focus, nullptr);
    client.RunOneFrame();
    // The window is gone once a frame has run after the close. The dialog must then forget its
    // page pointers as well, so GetSystemPage gives null until the next opening.
    EXPECT_EQ(gui->FindControl(OptionsDialog::WindowId), nullptr);
    EXPECT_EQ(dialog->GetSystemPage(), nullptr);

    Open(OptionsDialog::SystemPage);
    // The box is looked up again because the second opening builds new controls; pointers from the
    // first window are no longer valid.
    auto* box = dynamic_cast<GUITextbox*>(gui->FindControl(OptionsSystemControl::FpsLimitId));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetText(), "144");
}

TEST_F(OptionsWindowTest, TheOptionsKeyOpensTheWindowInTheGame) {
    // A live connection keeps the game screen, and the windows over it, through the frame.
    DevServer server;
    ASSERT_TRUE(client.ConnectTo(server));
    main->EnterGame(1);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_o;
    // The modifier travels in the event itself. Pushing an event does not change SDL's own
    // keyboard state, so a handler that asked SDL_GetModState would not see Ctrl held.
    key.key.keysym.mod = KMOD_LCTRL;
    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // number on error, so a lost key press fails here and not at the window check.
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    client.RunOneFrame();
    EXPECT_NE(gui->FindControl(OptionsDialog::WindowId), nullptr);
}

// "Enable game field stretching" and the camera window's "Scale game screen" say one thing: ticked,
// the squares grow with the window; unticked, they keep 32 pixels. A configuration without the key
// scales; one that holds "dontresize=true", as the box unticked leaves it, keeps 32.
TEST_F(OptionsWindowTest, GameFieldStretchingScalesTheSquaresWhileBothBoxesAreTicked) {
    DevServer server;
    ASSERT_TRUE(client.ConnectTo(server));
    // The window is made large enough for scaled squares to exceed 32 pixels; otherwise scaled and
    // unscaled views would look the same to this test.
    main->GetWindow()->SetSize(1600, 1000);
    main->EnterGame(1);
    client.RunOneFrame();
    GameScreen& screen = *main->GetGameScreen();
    const Map& map = *screen.map;
    SdlEvents::Push({SdlEvents::Key(SDL_KEYDOWN, SDLK_COMMA, KMOD_LCTRL)});
    client.RunOneFrame();
    GUIControl* camera = gui->FindWindow(CameraWindow::WindowId);
    ASSERT_NE(camera, nullptr);
    GUICheckbox* scale = nullptr;
    std::list<GUIControl*> cameraControls;
    camera->GetDescendants(cameraControls);
    // Searches only the camera window's own controls. The pointer found is used to the end of the
    // test, so the camera window has to stay open throughout.
    for (GUIControl* control : cameraControls)
        if (auto* box = dynamic_cast<GUICheckbox*>(control); box && box->label == "Scale game screen")
            scale = box;
    ASSERT_NE(scale, nullptr);
    // The options window's box, the camera's, and whether the view's squares grew past 32 pixels.
    struct Shown {
        bool stretching;
        bool scaling;
        bool scaled;
        bool operator==(const Shown&) const = default;
    };
    // Runs a frame first so that both boxes and the view catch up with the last change. The
    // options checkbox is looked up on each call because that window is closed and rebuilt below,
    // while the camera's box stays the same.
    auto shown = [&] {
        client.RunOneFrame();
        return Shown{Labelled<GUICheckbox>("Enable game field stretching")->checked, scale->checked,
                     map.tileWidth > 32};
    };

    // The key must be unset at this point, or the first check would not show what a configuration
    // without it does.
    ASSERT_EQ(Stored(Settings::DontResize), "");
    Open(OptionsDialog::SystemPage);
    EXPECT_EQ(shown(), (Shown{true, true, true})) << "a new configuration";
    Click(*Labelled<GUICheckbox>("Enable game field stretching"));
    EXPECT_EQ(shown(), (Shown{false, false, false})) << "unticked";
    // The struct only tells whether squares are wider than 32, so a shrunken square would also
    // count as unscaled. This pins the exact size.
    EXPECT_EQ(map.tileWidth, 32);
    Click(*Labelled<GUICheckbox>("Enable game field stretching"));
    EXPECT_EQ(shown(), (Shown{true, true, true})) << "ticked again";

    // What a talvrin.ini may hold, read when the options window opens and the view is laid out.
    struct Case {
        const char* stored;
        bool scales;
    };
    // The key is worded the other way round from the boxes: "true" unticks them and "false" ticks
    // them. "yes" is not read as true, so the view still scales.
    const Case cases[] = {{"true", false}, {"false", true}, {"yes", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The old window has to be closed, and a frame run to remove it, because opening while it
        // exists builds nothing and its checkbox would keep the previous state.
        ASSERT_TRUE(client.Click(OptionsDialog::CloseId));
        client.RunOneFrame();
        Store(Settings::DontResize, c.stored);
        // Store changes the setting without going through either checkbox, so the view is told to
        // lay itself out again. The camera's box, which is not rebuilt, must follow as well.
        screen.UpdateLayout();
        Open(OptionsDialog::SystemPage);
        EXPECT_EQ(shown(), (Shown{c.scales, c.scales, c.scales}));
    }
}

} // namespace
