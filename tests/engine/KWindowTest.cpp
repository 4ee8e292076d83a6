/*
 * Checks the window's event queue, deferred calls, cursors, message boxes, clipboard, frame rate
 * and choice of graphics engine. Many operations depend on a native window, so tests either create
 * one first or show what happens without it. System boxes, time and drawing are replaced by
 * recorders and a fake clock. SDL's event queue and the zero of the tick clock belong to the whole
 * process, so tests that touch them must allow for what ran before and clean up what they push.
 */
#include "engine/KWindow.h"

#include "FakeClock.h"
#include "MessageBoxRecorder.h"
#include "RecordingGraphicsEngine.h"
#include "engine/Cursor.h"
#include "engine/GraphicsEngine.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

namespace {

// Empties the queue from the front, asking HasEvents before each pop so that PopEvent is not
// called on an empty queue.
std::vector<InputEvent> Drain(KWindow& window) {
    std::vector<InputEvent> events;
    while (window.HasEvents())
        events.push_back(window.PopEvent());
    return events;
}

// The key press is lost for good, not held back until the window is shown. The resize has to
// survive, since the size would otherwise be out of date when the window appears.
TEST(KWindow, HiddenWindowKeepsOnlyResizes) {
    KWindow window;
    window.SetHidden(true);
    window.PushEvent({EventKeyDown, 97, 97, 0});
    window.PushEvent({EventResize, 800, 600, 0});
    window.SetHidden(false);
    window.PushEvent({EventMouseMove, 1, 2, 0});
    EXPECT_THAT(Drain(window), ElementsAre(InputEvent{EventResize, 800, 600, 0}, InputEvent{EventMouseMove, 1, 2, 0}));
}

// Without a native window the pump returns early and leaves the calls queued for a later one. Call
// 3, queued while 1 runs, comes after 2 but still in the same pump, and the last pump finds
// nothing left to repeat.
TEST(KWindow, DeferredCallsRunAfterThePumpIncludingOnesTheyQueue) {
    KWindow window;
    std::vector<int> order;
    window.RunLater([&] {
        order.push_back(1);
        window.RunLater([&] { order.push_back(3); });
    });
    window.RunLater([&] { order.push_back(2); });
    window.ProcessEvents();
    EXPECT_TRUE(order.empty()) << "without a native window nothing runs";
    ASSERT_TRUE(window.CreateNativeWindow(false));
    window.ProcessEvents();
    EXPECT_THAT(order, ElementsAre(1, 2, 3));
    window.ProcessEvents();
    EXPECT_EQ(order.size(), 3u);
}

// A deferred call may run a pump of its own, as the update's modal loop does after "Patch": that
// pump runs only what was queued since, and the calls already taken out are not run again.
TEST(KWindow, ADeferredCallThatPumpsAgainRunsEachCallOnce) {
    KWindow window;
    ASSERT_TRUE(window.CreateNativeWindow(false));
    std::vector<int> order;
    // By the time this runs, the outer pump has already taken out both calls. The inner pump
    // therefore finds just the call queued here, giving 1, 3, 4, and 2 follows when control
    // returns to the outer pump.
    window.RunLater([&] {
        order.push_back(1);
        window.RunLater([&] { order.push_back(3); });
        window.ProcessEvents();
        order.push_back(4);
    });
    window.RunLater([&] { order.push_back(2); });
    window.ProcessEvents();
    EXPECT_THAT(order, ElementsAre(1, 3, 4, 2));
    window.ProcessEvents();
    EXPECT_EQ(order.size(), 4u);
}

// Each call falls back to a neutral result: false, an empty name or a null cursor. The cursor id
// stays at 1 although 5 was asked for. SetTitle still reports success, so its result does not tell
// whether a caption was changed.
TEST(KWindow, OperationsWithoutANativeWindowDoNothing) {
    KWindow window;
    MessageBoxRecorder boxes;
    EXPECT_FALSE(window.SetMinimumSize(880, 680));
    EXPECT_FALSE(window.IsKeyDown(0x400000E0));
    EXPECT_EQ(window.GetKeyName(97), "");
    EXPECT_EQ(window.CreateCursor(nullptr, 0, 0), nullptr);
    window.SetSystemCursor(5);
    EXPECT_EQ(window.GetCursorId(), 1);
    EXPECT_FALSE(window.ShowMessageBox({"Title", "Text", 2}));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(window.SetTitle("Talvrin Online", true));
    EXPECT_NE(window.GetCaption(), "Talvrin Online") << "the caption follows only a native window";
}

// The window's text is Latin-1, one byte a character, while the system box takes UTF-8, so 0xE9
// becomes the two bytes C3 A9. The call returns false even though the box was shown.
TEST(KWindow, MessageBoxGoesToTheSystemBoxInUtf8) {
    KWindow window;
    ASSERT_TRUE(window.CreateNativeWindow(false));
    MessageBoxRecorder boxes;
    EXPECT_FALSE(window.ShowMessageBox({"Window Error", "caf\xE9", 2}));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].title, "Window Error");
    EXPECT_EQ(boxes.Boxes()[0].text, "caf\xC3\xA9");
    EXPECT_EQ(boxes.Boxes()[0].kind, 2);
}

// The cursor id has three sources: 3 for the hand that replaces a null cursor, -1 for a custom
// cursor, and the system cursor's own number otherwise. A Cursor object made around null still
// counts as custom.
TEST(KWindow, NullCursorShowsTheHand) {
    KWindow window;
    ASSERT_TRUE(window.CreateNativeWindow(false));
    std::unique_ptr<Cursor> none;
    window.SetCursor(none);
    EXPECT_EQ(window.GetCursorId(), 3);
    std::unique_ptr<Cursor> custom = std::make_unique<Cursor>(nullptr);
    window.SetCursor(custom);
    EXPECT_EQ(window.GetCursorId(), -1);
    window.SetSystemCursor(10);
    EXPECT_EQ(window.GetCursorId(), 10);
}

TEST(KWindow, GraphicsEngineTypes) {
    KWindow window;
    ASSERT_TRUE(window.CreateNativeWindow(false));
    // These types have no engine. The call fails and leaves none in place, but the requested type
    // is remembered all the same.
    for (int type : {0, 4, 5}) {
        EXPECT_FALSE(window.CreateGraphicsEngine(type)) << type;
        EXPECT_EQ(window.GetGraphicsEngine(), nullptr) << type;
        EXPECT_EQ(window.GetEngineType(), type);
    }
    // The Direct3D 9 engine draws on the processor; the OpenGL engine needs an OpenGL window,
    // which the headless driver cannot make.
    EXPECT_TRUE(window.CreateGraphicsEngine(KWindow::Direct3D9EngineType));
    EXPECT_NE(window.GetGraphicsEngine(), nullptr);
    EXPECT_FALSE(window.CreateGraphicsEngine(KWindow::OpenGLEngineType));
    EXPECT_TRUE(window.CreateGraphicsEngine(KWindow::SDLEngineType));
    EXPECT_NE(window.GetGraphicsEngine(), nullptr);
}

// No native window is created here on purpose. The recorder has to exist before the engine is
// made, because the box appears during that call.
TEST(KWindow, TheDirect3D9EnginesSetUpFailureShowsItsErrorBoxWithTheCode) {
    // Without a window to draw in, the device cannot be made.
    MessageBoxRecorder boxes;
    KWindow window;
    EXPECT_FALSE(window.CreateGraphicsEngine(KWindow::Direct3D9EngineType));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].title, "Error");
    EXPECT_EQ(boxes.Boxes()[0].text, "Failed to create device (error code 0x8876086C)");
    EXPECT_EQ(boxes.Boxes()[0].kind, MessageBoxWarning);
}

// The single Init shows that the engine in place is set up again, not replaced by a new one.
TEST(KWindow, SetSizeStoresAndRebuildsTheEngine) {
    KWindow window;
    RecordingGraphicsEngine& engine = InstallRecordingEngine(window);
    window.SetSize(1000, 700);
    EXPECT_EQ(window.GetWidth(), 1000);
    EXPECT_EQ(window.GetHeight(), 700);
    EXPECT_THAT(engine.Texts(), ElementsAre("Init()"));
}

// SDL keeps the clipboard in UTF-8, so the text is converted on the way in and back on the way
// out.
TEST(KWindow, ClipboardRoundTripsLatin1) {
    KWindow window;
    EXPECT_TRUE(window.SetClipboardText("caf\xE9"));
    EXPECT_EQ(window.GetClipboardText(), "caf\xE9");
    // The literal is split before the b, since b is a hex digit and would otherwise be read as
    // part of the escape \xAC.
    SDL_SetClipboardText("a\xE2\x82\xAC" "b");
    EXPECT_EQ(window.GetClipboardText(), "ab") << "characters outside Latin-1 are dropped";
}

TEST(KWindow, FrameRateIsMeasuredOncePerSecond) {
    FakeClock clock;
    KWindow window;
    ASSERT_TRUE(window.CreateNativeWindow(false));
    window.SetTitle("Talvrin Online", true);
    // The tick clock's zero is its first call in the process; move to the start of a second.
    auto advanceTo = [&](int ticks) { clock.AdvanceMilliseconds(ticks - KWindow::GetTicks()); };
    // Rounds down to a whole second and goes two further, so the target is always ahead: from tick
    // 2345 it is 4000.
    int start = ((KWindow::GetTicks() / 1000) + 2) * 1000;
    advanceTo(start);
    window.UpdateFPS(true); // measures since tick 0 and starts the next second here
    std::string caption = window.GetCaption();
    // Sixty frames from start + 16 to start + 16 + 59 * 1000 / 61 = start + 983 stay inside the
    // second, so the caption must not change yet.
    for (int i = 0; i < 60; ++i) {
        advanceTo(start + 16 + i * 1000 / 61);
        window.UpdateFPS(true);
    }
    EXPECT_EQ(window.GetCaption(), caption);
    // The 61st frame comes 1016 ms after the last measurement, so the rate is 61 / 1.016 = 60.04
    // and the caption shows 60. The divisor is the time that really passed, not a flat second.
    advanceTo(start + 1016);
    window.UpdateFPS(true);
    EXPECT_NEAR(window.GetFPS(), 61 / 1.016f, 0.01f);
    EXPECT_EQ(window.GetCaption(), "Talvrin Online [FPS: 60]");
}

TEST(KWindow, FrameRateIsZeroBeforeTheFirstSecond) {
    // The tick clock's zero is its first call in the process, which may lie long behind: a
    // frozen clock finds that zero, and a second one starts there.
    KWindow::GetTicks();
    // With a system count of 5000 and a tick of 1200 the zero lies at 3800 ms. The probe gets its
    // own scope so that it is gone before the second clock takes over.
    int64_t zeroNanoseconds = 0;
    {
        FakeClock probe;
        zeroNanoseconds =
            static_cast<int64_t>(SystemTickCount() - static_cast<uint32_t>(KWindow::GetTicks())) * 1000000;
    }
    FakeClock clock(zeroNanoseconds);
    ASSERT_EQ(KWindow::GetTicks(), 0);
    KWindow window;
    ASSERT_TRUE(window.CreateNativeWindow(false));
    window.SetTitle("Talvrin Online", true);
    // Tick 999 is the last one before a full second has passed, so three frames are counted
    // without a rate being shown. The frame at tick 1000 is the fourth and is included: 4 / 1.0 =
    // 4.
    for (int ticks : {0, 400, 999}) {
        clock.AdvanceMilliseconds(ticks - KWindow::GetTicks());
        window.UpdateFPS(true);
        EXPECT_EQ(window.GetFPS(), 0.0f) << ticks;
        EXPECT_EQ(window.GetCaption(), "Talvrin Online") << ticks;
    }
    clock.AdvanceMilliseconds(1);
    window.UpdateFPS(true);
    EXPECT_EQ(window.GetFPS(), 4.0f) << "four frames in the first second";
    EXPECT_EQ(window.GetCaption(), "Talvrin Online [FPS: 4]");
}

// Without a callback a quit request stops the window. With one, the callback runs instead and the
// window keeps running, so the callback has to decide whether to stop.
TEST(KWindow, QuitRequestStopsOrCallsTheCallback) {
    KWindow window;
    ASSERT_TRUE(window.CreateNativeWindow(false));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window.ProcessEvents();
    EXPECT_FALSE(window.IsRunning());

    // Static, so that the lambda can count without capturing anything.
    static int calls = 0;
    window.SetRunning(true);
    window.SetQuitCallback([] { ++calls; });
    // SDL copies an event when it is pushed, so the same one can be used again.
    SDL_PushEvent(&quit);
    window.ProcessEvents();
    EXPECT_TRUE(window.IsRunning());
    EXPECT_EQ(calls, 1);
}

// The hook is called from inside SDL_PushEvent, before the window pumps its events; this is why
// the count is checked ahead of ProcessEvents. The pump at the end takes the event off the queue.
TEST(KWindow, ExposeHookRunsWhenTheEventIsQueued) {
    KWindow window;
    ASSERT_TRUE(window.CreateNativeWindow(false));
    int exposed = 0;
    window.SetExposeHook([&](KWindow& w) {
        EXPECT_EQ(&w, &window);
        ++exposed;
    });
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&event);
    EXPECT_EQ(exposed, 1);
    window.ProcessEvents();
}

// The event watch is registered with SDL, which outlives the window. If it were still there after
// the inner scope, the push would call into a destroyed window.
TEST(KWindow, ADestroyedWindowNoLongerWatchesEvents) {
    int exposed = 0;
    {
        KWindow window;
        ASSERT_TRUE(window.CreateNativeWindow(false));
        window.SetExposeHook([&](KWindow&) { ++exposed; });
    }
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&event);
    EXPECT_EQ(exposed, 0);
    // No window is left to pump the pushed event, so it is flushed here; otherwise the next test
    // would find it in the shared queue.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// Unlike a type that has no engine, this one is created and stays in place after its setup fails.
// Code that uses the window must therefore check the result and not just the pointer. SetSize sets
// the engine up again, and the new size has to be stored even though there is still no window to
// draw in.
TEST(KWindowEngine, AnEngineWithoutAWindowFailsAndSurvivesResizes) {
    KWindow window;
    EXPECT_FALSE(window.CreateGraphicsEngine(3));
    ASSERT_NE(window.GetGraphicsEngine(), nullptr) << "the failed engine stays in place";
    window.SetSize(800, 600);
    EXPECT_EQ(window.GetWidth(), 800);
}

} // namespace

