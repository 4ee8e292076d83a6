/*
 * Feeds made-up SDL events to a window and checks what it queues for the game and what it hands to
 * its input sink. Translate pushes a batch, lets ProcessEvents turn it into InputEvents and drains
 * the queue. The sinks here log their calls or return telltale values, so that facts taken from a
 * sink show up in the queued events. Window and sink live through a whole test, so held modifiers,
 * the pointer position and the hidden state carry over from one batch to the next. The last two
 * tests check key state lookup and key names apart from that flow.
 */
#include "SdlEvents.h"
#include "engine/InputSink.h"
#include "engine/KWindow.h"
#include "engine/SDLNativeWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace SdlEvents;

// Prints the type and the three numbers only. Events that differ just in their window serial or
// keyboard facts look alike in a failure message.
std::string Describe(const std::vector<InputEvent>& events) {
    std::string out;
    for (const auto& e : events)
        out.append("{").append(std::to_string(e.type) + ", " + std::to_string(e.a) + ", " + std::to_string(e.b) +
                               ", " + std::to_string(e.c) + "} ");
    return out;
}

// Stands in for the GUI: notes each call it is handed and where it last saw the pointer.
class RecordingSink : public InputSink {
public:
    // Keeps a reference, so the string must outlive the sink. It also lets a test go on reading
    // the log after handing the sink over to the window.
    explicit RecordingSink(std::string& log) : log(log) {}
    bool OnMouseDown(int x, int y, int button) override {
        Note("down", x, y, button);
        return false;
    }
    void OnMouseUp(int x, int y, int button) override { Note("up", x, y, button); }
    void OnMouseMove(int x, int y) override {
        pointerX = x;
        pointerY = y;
        Note("move", x, y, 0);
    }
    void OnMouseWheel(int delta) override { Note("wheel", delta, 0, 0); }
    bool OnKeyDown(int key, int character, bool ctrl, bool shift) override {
        // Packs the two flags into one number: 2 for Ctrl, 1 for Shift, 3 for both.
        Note("key", key, character, ctrl * 2 + shift);
        return false;
    }
    int32_t WindowSerialAt(int, int) override { return 0; }
    KeyboardFacts KeyboardNow() override { return {}; }
    // A queued wheel event takes its point from here and not from the SDL event: after Motion(12,
    // 34), Wheel(1) is queued at 12, 34. Only OnMouseMove changes the point; a button press does
    // not.
    int PointerX() const override { return pointerX; }
    int PointerY() const override { return pointerY; }

private:
    void Note(const char* what, int a, int b, int c) {
        log += std::string(what) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
               std::to_string(c) + "; ";
    }
    std::string& log;
    int pointerX = 0;
    int pointerY = 0;
};

// A sink whose keyboard changes with every key it handles, as the GUI's focus may.
class KeyCountingSink : public RecordingSink {
public:
    using RecordingSink::RecordingSink;
    bool OnKeyDown(int key, int character, bool ctrl, bool shift) override {
        // Counted before the call returns, so KeyboardNow tells how many key downs this sink has
        // handled so far. An event whose facts were taken too late would show a number one too
        // high.
        ++handled;
        return RecordingSink::OnKeyDown(key, character, ctrl, shift);
    }
    KeyboardFacts KeyboardNow() override { return {KeyHolder::Other, handled, false}; }

private:
    int handled = 0;
};

// A sink that finds a window of serial x * 100 + y at every point.
class WindowNamingSink : public RecordingSink {
public:
    using RecordingSink::RecordingSink;
    // The serial spells out the point it was asked for, so 102 in an event proves a lookup at (1,
    // 2).
    int32_t WindowSerialAt(int x, int y) override { return x * 100 + y; }
};

class InputTranslationTest : public testing::Test {
protected:
    void SetUp() override {
        // The sink is in place before the window exists, so it may already be called for events
        // that creation raises.
        window.SetInputSink(std::make_unique<RecordingSink>(sinkLog));
        ASSERT_TRUE(window.CreateNativeWindow(false));
        // Drains the events that creating the window left behind. The log is cleared after that,
        // so each test starts with an empty queue and an empty log.
        Translate({});
        sinkLog.clear();
    }

    // Pumps the given SDL events and returns what the window queued.
    std::vector<InputEvent> Translate(const std::vector<SDL_Event>& sdlEvents) {
        // Emptying the whole queue below keeps one batch's events out of the next result.
        // Modifiers and the hidden state are not reset between calls.
        Push(sdlEvents);
        window.ProcessEvents();
        std::vector<InputEvent> queued;
        while (window.HasEvents())
            queued.push_back(window.PopEvent());
        return queued;
    }

    // Declared before the window, so it is destroyed after it and the sink's reference stays valid
    // until the end.
    std::string sinkLog;
    KWindow window;
};

// This is SDL's code for the left Ctrl key, which a right Ctrl press is expected to arrive as. The
// side survives only in the modifier bits.
constexpr int32_t Rctrl = 0x400000E0;

TEST_F(InputTranslationTest, SdlEventsBecomeInputEvents) {
    // The fourth number of a key event holds modifier bits, a general one plus one for the side:
    // Shift is 1 with 2 left or 4 right, Ctrl 8 with 16 or 32, Alt 64 with 128 or 256. Num Lock is
    // 512, and Caps Lock adds nothing. For a wheel event the same place holds the step, -1 for up
    // and 1 for down.
    struct Case {
        const char* name;
        // Typed text is UTF-8 and gives one event per character. The bytes C3 A9 are U+00E9, 233,
        // which is queued as a signed byte: 233 - 256 = -23. The literal with the euro sign is
        // split before its b, because b is a hex digit and would otherwise be read as part of the
        // last escape.
        std::vector<SDL_Event> in;
        std::vector<InputEvent> out;
    } cases[] = {
        {"right Shift with A", {Key(SDL_KEYDOWN, SDLK_a, KMOD_RSHIFT)}, {{20, 97, 97, 1 | 4}}},
        {"left Shift with A", {Key(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT)}, {{20, 97, 97, 1 | 2}}},
        {"right Alt held", {Key(SDL_KEYDOWN, SDLK_a, KMOD_RALT)}, {{20, 97, 97, 64 | 256}}},
        {"left Alt held", {Key(SDL_KEYDOWN, SDLK_a, KMOD_LALT)}, {{20, 97, 97, 64 | 128}}},
        {"both Ctrl held", {Key(SDL_KEYDOWN, SDLK_a, KMOD_LCTRL | KMOD_RCTRL)}, {{20, 97, 97, 8 | 16 | 32}}},
        {"Num Lock on", {Key(SDL_KEYDOWN, SDLK_1, KMOD_NUM | KMOD_CAPS)}, {{20, '1', '1', 512}}},
        {"key up", {Key(SDL_KEYUP, SDLK_ESCAPE)}, {{21, 27, 27, 0}}},
        {"right Ctrl arrives as left Ctrl",
         {Key(SDL_KEYDOWN, SDLK_RCTRL, KMOD_RCTRL)},
         {{20, Rctrl, 0, 8 | 32}}},
        {"right Shift arrives as left Shift", {Key(SDL_KEYUP, SDLK_RSHIFT)}, {{21, 0x400000E1, 0, 0}}},
        {"right Alt is a key of its own", {Key(SDL_KEYDOWN, SDLK_RALT)}, {{20, 0x40000099, 0, 0}}},
        {"keypad Enter is Return", {Key(SDL_KEYDOWN, SDLK_KP_ENTER)}, {{20, 13, 13, 0}}},
        {"second Return is Return", {Key(SDL_KEYDOWN, SDLK_RETURN2)}, {{20, 13, 13, 0}}},
        {"F1 has no character", {Key(SDL_KEYDOWN, SDLK_F1)}, {{20, SDLK_F1, 0, 0}}},
        {"typed e acute", {Text("\xC3\xA9")}, {{22, -23, 0, 0}}},
        {"typed text outside Latin-1 is dropped",
         {Text("a\xE2\x82\xAC"
               "b")},
         {{22, 'a', 0, 0}, {22, 'b', 0, 0}}},
        {"mouse move", {Motion(12, 34)}, {{7, 12, 34, 0}}},
        {"left click",
         {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 2),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 3, 4)},
         {{1, 1, 2, 0}, {2, 3, 4, 0}}},
        {"right click",
         {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 6)},
         {{3, 5, 6, 0}, {4, 5, 6, 0}}},
        {"middle click",
         {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 7, 8),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 7, 8)},
         {{8, 7, 8, 0}, {20, KeyMouseMiddle, 0, 0}, {9, 7, 8, 0}, {21, KeyMouseMiddle, 0, 0}}},
        {"extra buttons",
         {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, 0), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1, 0, 0),
          Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X2, 0, 0)},
         {{20, KeyMouse4, 0, 0}, {21, KeyMouse4, 0, 0}, {20, KeyMouse5, 0, 0}}},
        {"other buttons", {Button(SDL_MOUSEBUTTONDOWN, 6, 0, 0)}, {}},
        {"wheel notch up where the sink last saw the mouse",
         {Motion(12, 34), Wheel(1)},
         {{7, 12, 34, 0}, {20, KeyScrollUp, 0, 0}, {5, 12, 34, -1}, {21, KeyScrollUp, 0, 0}}},
        {"wheel down is one step whatever its amount",
         {Motion(5, 6), Wheel(-3)},
         {{7, 5, 6, 0}, {20, KeyScrollDown, 0, 0}, {5, 5, 6, 1}, {21, KeyScrollDown, 0, 0}}},
        {"sideways wheel", {Wheel(0)}, {}},
        {"size change", {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 900, 700)}, {{30, 900, 700, 0}}},
        {"other window events",
         {WindowEvent(SDL_WINDOWEVENT_MOVED, 1, 2), WindowEvent(SDL_WINDOWEVENT_EXPOSED)},
         {}},
    };
    // One window serves every case, so their order matters. The last key event before the mouse
    // cases is F1 without modifiers, which is why the pointer events after it expect 0.
    for (const auto& c : cases) {
        std::vector<InputEvent> got = Translate(c.in);
        EXPECT_EQ(got, c.out) << c.name << ": got " << Describe(got);
    }
}

// A quick Ctrl+click brings the key's press, the click and the key's release in one pump; SDL's
// key state then tells only how the pump ended, so each pointer event carries what was held.
TEST_F(InputTranslationTest, PointerEventsCarryTheModifiersHeldWhenTheyHappened) {
    // A held key sets the general bit and the bit of its side together.
    constexpr int32_t Ctrl = ModCtrl | ModLeftCtrl;
    constexpr int32_t Shift = ModShift | ModLeftShift;
    constexpr int32_t Lctrl = 0x400000E0;
    constexpr int32_t Lshift = 0x400000E1;
    struct Case {
        const char* name;
        std::vector<SDL_Event> in;
        // The wheel event itself has no room for modifiers, as its last number is the step. With
        // Shift held, a wheel notch therefore shows Shift only on the key down and key up queued
        // around it.
        std::vector<InputEvent> out;
    } cases[] = {
        {"a Ctrl+click within one pump",
         {Key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 2),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 2), Key(SDL_KEYUP, SDLK_LCTRL),
          Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 2)},
         {{20, Lctrl, 0, Ctrl}, {1, 1, 2, Ctrl}, {2, 1, 2, Ctrl}, {21, Lctrl, 0, 0}, {1, 1, 2, 0}}},
        {"Ctrl let go before the release",
         {Key(SDL_KEYDOWN, SDLK_RCTRL, KMOD_RCTRL), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 3, 4),
          Key(SDL_KEYUP, SDLK_RCTRL), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 3, 4)},
         {{20, Lctrl, 0, ModCtrl | ModRightCtrl}, {3, 3, 4, ModCtrl | ModRightCtrl}, {21, Lctrl, 0, 0},
          {4, 3, 4, 0}}},
        {"Shift over a drag, the wheel and the middle button",
         {Key(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT), Motion(5, 6), Wheel(1),
          Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 6), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 6),
          Key(SDL_KEYUP, SDLK_LSHIFT), Motion(7, 8)},
         {{20, Lshift, 0, Shift},
          {7, 5, 6, Shift},
          {20, KeyScrollUp, 0, Shift},
          {5, 5, 6, -1},
          {21, KeyScrollUp, 0, Shift},
          {8, 5, 6, Shift},
          {20, KeyMouseMiddle, 0, Shift},
          {20, KeyMouse4, 0, Shift},
          {21, Lshift, 0, 0},
          {7, 7, 8, 0}}},
        {"Ctrl goes down in one pump", {Key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL)}, {{20, Lctrl, 0, Ctrl}}},
        {"and is still held in the next", {Motion(9, 9)}, {{7, 9, 9, Ctrl}}},
    };
    // The cases must run in this order: the last one has no key event of its own and expects the
    // Ctrl that the case before it left held.
    for (const auto& c : cases) {
        std::vector<InputEvent> got = Translate(c.in);
        EXPECT_EQ(got, c.out) << c.name << ": got " << Describe(got);
    }
    // Drops what the cases above logged, so the comparison below sees one batch only.
    sinkLog.clear();
    // Ctrl with Alt is AltGr, whose typed characters are text.
    Translate({Key(SDL_KEYDOWN, SDLK_a, KMOD_LCTRL | KMOD_LSHIFT | KMOD_RALT), Text("b")});
    // The 3 is Ctrl and Shift together. Typed text reaches the sink through OnKeyDown too, with
    // key 0 and the character 98, and takes its modifiers from the key event before it, since an
    // SDL text event has none.
    EXPECT_EQ(sinkLog, "key 97 97 3; key 0 98 3; ") << "typed characters, too";
}

TEST_F(InputTranslationTest, TheSinkIsHandedInputAtOnce) {
    Translate({Motion(12, 34), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6),
               Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 7, 8), Key(SDL_KEYDOWN, SDLK_a, KMOD_LCTRL),
               Key(SDL_KEYUP, SDLK_a), Text("b"), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 0),
               Wheel(1)});
    // Button 0 is left and 1 is right. The middle button and the wheel step come as key downs,
    // with no button call for the first. Ctrl shows as 2 on the a, and as 0 on the b because the
    // key up before it cleared it. That key up has no entry of its own.
    EXPECT_EQ(sinkLog, "move 12 34 0; down 5 6 1; up 7 8 0; key 97 97 2; key 0 98 0; key " +
                           std::to_string(KeyMouseMiddle) + " 0 0; key " + std::to_string(KeyScrollUp) +
                           " 0 0; wheel -1 0 0; ");
}

// Each key down, a bound mouse button's or a wheel step's too, carries what had the keyboard
// before the sink handled it: the keys the sink handled ahead of it, and no later one.
TEST_F(InputTranslationTest, AKeyDownCarriesTheKeyboardFromBeforeTheSinkHandledIt) {
    // Replaces the sink from SetUp. The new one has seen no mouse move, so the wheel event below
    // is expected at 0, 0.
    window.SetInputSink(std::make_unique<KeyCountingSink>(sinkLog));
    auto down = [](int32_t key, int32_t character, int32_t handledBefore) {
        return InputEvent{
            EventKeyDown, key, character, 0, false, 0, {KeyHolder::Other, handledBefore, false}};
    };
    // Five key downs carry the counts 0 to 4: a, the middle button, the fourth button, the wheel
    // step and b. The key ups and the middle press between them do not raise the count, because
    // they are not key downs for the sink.
    std::vector<InputEvent> expected = {
        down('a', 'a', 0),          {EventKeyUp, 'a', 'a', 0},       {EventMiddleDown, 1, 2, 0},
        down(KeyMouseMiddle, 0, 1), down(KeyMouse4, 0, 2),           down(KeyScrollUp, 0, 3),
        {EventWheel, 0, 0, -1},     {EventKeyUp, KeyScrollUp, 0, 0}, down('b', 'b', 4)};
    EXPECT_EQ(
        Translate({Key(SDL_KEYDOWN, SDLK_a), Key(SDL_KEYUP, SDLK_a),
                   Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 2),
                   Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 2), Wheel(1), Key(SDL_KEYDOWN, SDLK_b)}),
        expected);
}

// The game may see a pointer event after the window it fell on has closed: presses, releases and
// wheel steps carry the window found at their point when they came, a wheel step's key down too.
TEST_F(InputTranslationTest, PointerEventsCarryTheWindowFoundAtTheirPoint) {
    window.SetInputSink(std::make_unique<WindowNamingSink>(sinkLog));
    // The last number is the serial, x * 100 + y. The wheel has no point of its own and uses that
    // of the move before it, so its key down and its step both carry 1234. The move and the
    // closing key up carry no serial.
    const std::vector<InputEvent> expected = {{EventLeftDown, 1, 2, 0, false, 102},
                                              {EventLeftUp, 3, 4, 0, false, 304},
                                              {EventRightDown, 5, 6, 0, false, 506},
                                              {EventMouseMove, 12, 34, 0},
                                              {EventKeyDown, KeyScrollDown, 0, 0, false, 1234},
                                              {EventWheel, 12, 34, 1, false, 1234},
                                              {EventKeyUp, KeyScrollDown, 0, 0}};
    EXPECT_EQ(Translate({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 2),
                         Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 3, 4),
                         Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6), Motion(12, 34), Wheel(-1)}),
              expected);
}

TEST_F(InputTranslationTest, SizeChangeIsStored) {
    // No sink call or queued event is checked here, only that the window's own size follows.
    Translate({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 900, 700)});
    EXPECT_EQ(window.GetWidth(), 900);
    EXPECT_EQ(window.GetHeight(), 700);
}

TEST_F(InputTranslationTest, HiddenWindowDropsInputButKeepsItsResize) {
    // The hide comes in the same batch as the key and the move, so it must take effect at once for
    // the events behind it and not only from the next pump.
    EXPECT_TRUE(Translate({WindowEvent(SDL_WINDOWEVENT_HIDDEN), Key(SDL_KEYDOWN, SDLK_a), Motion(1, 1)}).empty());
    EXPECT_TRUE(window.IsHidden());
    std::vector<InputEvent> expected = {{30, 800, 600, 0}};
    EXPECT_EQ(Translate({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600)}), expected);
    // The size change alone made the window count as visible again, with no shown event.
    EXPECT_FALSE(window.IsHidden());
    // Each pass hides the window again first, because the one before ended with it visible.
    // Minimizing is tried while hidden, and only then the event that must bring the window back.
    for (Uint8 kind : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_MAXIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        Translate({WindowEvent(SDL_WINDOWEVENT_HIDDEN)});
        Translate({WindowEvent(SDL_WINDOWEVENT_MINIMIZED)});
        EXPECT_TRUE(window.IsHidden()) << "minimizing alone does not change it";
        Translate({WindowEvent(kind)});
        EXPECT_FALSE(window.IsHidden()) << int(kind);
    }
}

TEST(KeyState, RightModifiersAnswerForTheLeftOnes) {
    // The rule works one way: a held right Ctrl or Shift answers for the left one, but a left Ctrl
    // does not answer for the right. Right Alt answers for SDL_SCANCODE_ALTERASE and not for left
    // Alt, in line with the code 0x40000099 that its key events arrive with. Codes below zero or
    // at the array's length count as not held.
    struct Case {
        int held;
        int asked;
        bool down;
    } cases[] = {
        {SDL_SCANCODE_RCTRL, SDL_SCANCODE_LCTRL, true},     {SDL_SCANCODE_RSHIFT, SDL_SCANCODE_LSHIFT, true},
        {SDL_SCANCODE_RALT, SDL_SCANCODE_ALTERASE, true},   {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL, false},
        {SDL_SCANCODE_RALT, SDL_SCANCODE_LALT, false},      {SDL_SCANCODE_A, SDL_SCANCODE_A, true},
        {SDL_SCANCODE_A, SDL_SCANCODE_B, false},            {SDL_SCANCODE_A, -1, false},
        {SDL_SCANCODE_A, SDL_NUM_SCANCODES, false},
    };
    for (const auto& c : cases) {
        uint8_t state[SDL_NUM_SCANCODES] = {};
        state[c.held] = 1;
        EXPECT_EQ(IsScancodeHeld(state, SDL_NUM_SCANCODES, c.asked), c.down) << c.held << " " << c.asked;
    }
    // Every entry is held, yet the answer is no: left Ctrl is scancode 224 and right Ctrl 228,
    // both past a length of 4, so neither may be read.
    uint8_t shortState[4] = {1, 1, 1, 1};
    EXPECT_FALSE(IsScancodeHeld(shortState, 4, SDL_SCANCODE_LCTRL)) << "past the state's length";
}

TEST(KeyNames, ClientCodesAndSdlNames) {
    KWindow window;
    ASSERT_TRUE(window.CreateNativeWindow(false));
    struct Case {
        // Signed, so the last case needs its cast: 0x80000006 does not fit in an int32_t, and
        // braces refuse a narrowing constant. That key has no name and gives an empty string. The
        // three modifier codes are those of the left keys, but their names leave out the side
        // because the right Ctrl and Shift arrive under them too.
        int32_t key;
        const char* name;
    } cases[] = {
        {0x400000E0, "Ctrl"},
        {0x400000E1, "Shift"},
        {0x400000E2, "Alt"},
        {KeyMouse4, "Mouse 4"},
        {KeyMouse5, "Mouse 5"},
        {KeyMouseMiddle, "Mouse Middle"},
        {KeyScrollUp, "Mouse Scroll Up"},
        {KeyScrollDown, "Mouse Scroll Down"},
        {SDLK_a, "A"},
        {SDLK_F1, "F1"},
        {SDLK_RETURN, "Return"},
        {static_cast<int32_t>(0x80000006u), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(window.GetKeyName(c.key), c.name) << c.key;
}

} // namespace
