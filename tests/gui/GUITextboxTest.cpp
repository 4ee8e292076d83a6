/*
 * Drives text boxes through the GUI's own mouse and key entry points and checks their text, caret,
 * selection, wrapping, keywords and drawing. SingleLine and MultiLine add a box to the GUI, and
 * the small input helpers then act on whatever has the focus or lies under the pointer, so a test
 * that types sets the focus first. Drawing is checked through the calls the engine or theme
 * recorded, usually after a reset that leaves one frame in the record. Many expected numbers
 * follow from the 8 pixel glyphs and from the 10 pixels by which the text area is narrower than
 * its box.
 */
#include "FakeClock.h"
#include "FixedFont.h"
#include "GuiTestWindow.h"
#include "RecordingTheme.h"
#include "SdlEvents.h"

#include "engine/Color.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIScrollbar.h"
#include "gui/GUITextbox.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// These are SDL's key codes for the four keys: the scancode with bit 30 set.
constexpr int KeyLeft = 0x40000050;
constexpr int KeyRight = 0x4000004f;
constexpr int KeyHome = 0x4000004a;
constexpr int KeyEnd = 0x4000004d;

// Every glyph is 8 pixels wide. A single-line box 100 wide has room for 90 pixels: 11 glyphs.
// A multi-line box 200 wide wraps at 190 pixels (23 glyphs) and shows (62 - 6) / 14 = 4 lines.
class GUITextboxTest : public testing::Test {
protected:
    GUITextboxTest() {
        InstallFixedFont(test.window, 8);
        KWindow::GetTicks();
        clock.AdvanceMilliseconds(1000);
    }

    GUITextbox* SingleLine(uint32_t flags = 0) {
        auto* box = new GUITextbox;
        box->SetRect(10, 10, 100, 20);
        box->AddFlags(flags);
        test.gui.AddControl(box, true);
        return box;
    }
    GUITextbox* MultiLine(uint32_t flags = 0) {
        auto* box = new GUITextbox;
        box->SetRect(0, 100, 200, 62);
        box->AddFlags(GUIControlFlag::MultiLine | flags);
        test.gui.AddControl(box, true);
        return box;
    }
    // Key code 0 with a character stands for typed text. With any other code the character is not
    // inserted, so Type passes 0 and the editing keys pass their code.
    void Key(int key, int character, bool ctrl = false, bool shift = false) {
        test.gui.OnKeyDown(key, character, ctrl, shift);
    }
    void Type(const std::string& text) {
        for (char c : text) {
            // The window hands typed Latin-1 bytes over sign-extended.
            Key(0, static_cast<signed char>(c));
        }
    }
    void Press(int x, int y) {
        test.gui.OnMouseMove(x, y);
        test.gui.OnMouseDown(x, y, 0);
    }
    void Release(int x, int y) {
        test.gui.OnMouseMove(x, y);
        test.gui.OnMouseUp(x, y, 0);
    }
    // Unlike Press alone, this draws a frame between the move and the press, so the press meets a
    // GUI that has been drawn with the pointer already in place.
    void Click(int x, int y) {
        test.gui.OnMouseMove(x, y);
        test.gui.Draw();
        Press(x, y);
        Release(x, y);
    }
    static void ExpectInside(const GUITextbox& box) {
        const int length = int(box.GetText().size());
        EXPECT_GE(box.GetCaret(), 0);
        EXPECT_LE(box.GetCaret(), length);
        EXPECT_GE(box.GetSelectionStart(), 0);
        EXPECT_LE(box.GetSelectionStart(), length);
        EXPECT_GE(box.GetSelectionEnd(), 0);
        EXPECT_LE(box.GetSelectionEnd(), length);
    }

    // Declared before the window so that it is constructed first and destroyed last: the window
    // lives entirely under the fake clock.
    FakeClock clock;
    GuiTestWindow test;
};

TEST_F(GUITextboxTest, SingleLineBoxTakes255Characters) {
    GUITextbox* box = SingleLine();
    test.gui.focus = box;
    Type(std::string(255, 'x'));
    Type("y");
    EXPECT_EQ(box->GetText(), std::string(255, 'x'));

    GUITextbox* pasted = SingleLine();
    test.window.SetClipboardText(std::string(300, 'p'));
    test.gui.focus = pasted;
    Key('v', 'v', true);
    EXPECT_EQ(pasted->GetText(), std::string(255, 'p'));
    EXPECT_EQ(pasted->GetCaret(), 255);
}

TEST_F(GUITextboxTest, LogKeepsItsLast5000Characters) {
    GUITextbox* log = MultiLine(GUIControlFlag::ReadOnly);
    std::string all;
    // Stopping only after 6000 characters ensures that well over 900 of the oldest have been
    // dropped by the time the texts are compared.
    for (int i = 0; all.size() <= 6000; ++i) {
        std::string line = "line " + std::to_string(i);
        log->AppendLine(line, Color(255, 0, 0, 255), false);
        // The length 5 is given because the colour code holds zero bytes, at which a plain C
        // string would end. The cut to 5000 counts these code bytes like any others.
        all += std::string("\x01\xff\x00\x00\xff", 5) + line + "\x02\n";
    }
    EXPECT_EQ(log->GetText(), all.substr(all.size() - 5000));
    ExpectInside(*log);
}

TEST_F(GUITextboxTest, AppendLineFramesOnlyOtherColoursWithCodes) {
    struct Case {
        Color color;
        std::string expected;
    };
    GUITextbox* box = MultiLine();
    box->textColor = 0xff00ff00;
    // The first colour equals the box's own text colour and the second is opaque black; both are
    // appended bare. The third is framed by byte 1, its four components and a closing byte 2
    // before the line break.
    for (const Case& c : {Case{Color(0, 255, 0, 255), "hi\n"}, Case{Color(0, 0, 0, 255), "hi\n"},
                          Case{Color(1, 2, 3, 4), std::string("\x01\x01\x02\x03\x04hi\x02\n")}}) {
        box->SetText("");
        box->AppendLine("hi", c.color, false);
        EXPECT_EQ(box->GetText(), c.expected);
    }
}

TEST_F(GUITextboxTest, PasswordBoxShowsAndCopiesStars) {
    GUITextbox* box = SingleLine(GUIControlFlag::Password);
    box->SetText("secret");
    EXPECT_EQ(box->GetDisplayText(), "******");
    test.gui.focus = box;
    // Ctrl+A selects the whole text, so the copy that follows has something to take.
    Key('a', 'a', true);
    Key('c', 'c', true);
    EXPECT_EQ(test.window.GetClipboardText(), "******");
}

TEST_F(GUITextboxTest, WideTextShowsItsTailAndClicksLandOnGlyphHalves) {
    GUITextbox* box = SingleLine();
    box->SetText("abcdefghijklmnop");
    // Sixteen glyphs need 128 pixels but 90 are there, so the last 11 are shown and the first
    // visible one has index 5.
    EXPECT_EQ(box->GetDisplayText(), "fghijklmnop");
    test.gui.Draw();
    // Glyph "h" spans 16..24 pixels after the text origin at x 15.
    Click(15 + 19, 20);
    // "h" has index 7 and its middle lies at 20. A click at 19 puts the caret before it, one at 21
    // puts it after.
    EXPECT_EQ(box->GetCaret(), 7);
    Click(15 + 21, 20);
    EXPECT_EQ(box->GetCaret(), 8);
}

TEST_F(GUITextboxTest, ReadOnlyBoxSelectsWithoutMovingTheCaretAndDrawsNoCaret) {
    GUITextbox* box = SingleLine(GUIControlFlag::ReadOnly);
    box->SetText("abcdef");
    test.gui.Draw();
    // Offset 4 is the exact middle of the first glyph and still counts as before it, giving 0.
    // Offset 30 is past the middle (28) of the glyph spanning 24..32, giving 4. The caret stays at
    // 6, where SetText left it.
    Press(15 + 4, 20);
    Release(15 + 30, 20);
    EXPECT_EQ(box->GetCaret(), 6);
    EXPECT_EQ(box->GetSelectionStart(), 0);
    EXPECT_EQ(box->GetSelectionEnd(), 4);
    EXPECT_EQ(box->GetSelectedText(), "abcd");
    Key(0, 'x');
    EXPECT_EQ(box->GetText(), "abcdef");
    // Two frames half a second apart cover both halves of the blink, so a caret cannot go
    // unnoticed by being in its dark half. It would show up as a fill 1 wide and 12 high.
    for (int phase = 0; phase < 2; ++phase) {
        test.engine.Reset();
        test.gui.Draw();
        for (const std::string& call : test.engine.Texts("FillRect")) {
            EXPECT_EQ(call.find(", 1, 12, 0, false)"), std::string::npos) << call;
        }
        clock.AdvanceMilliseconds(500);
    }
}

TEST_F(GUITextboxTest, EnterBreaksOnlyMultiLineBoxes) {
    GUITextbox* single = SingleLine();
    test.gui.focus = single;
    Type("ab");
    Key(13, 13);
    EXPECT_EQ(single->GetText(), "ab");

    GUITextbox* multi = MultiLine();
    test.gui.focus = multi;
    Type("ab");
    // The caret moves back between the two letters, which shows that the break goes in at the
    // caret and the caret ends up after it.
    Key(KeyLeft, 0);
    Key(13, 13);
    EXPECT_EQ(multi->GetText(), "a\nb");
    EXPECT_EQ(multi->GetCaret(), 2);
}

TEST_F(GUITextboxTest, DeleteAndBackspace) {
    GUITextbox* box = SingleLine();
    test.gui.focus = box;
    box->SetText("abc");
    Key(KeyHome, 0);
    // Backspace at the start has nothing before it to remove, just as the Delete at the end of
    // this test has nothing after it.
    Key(8, 8);
    EXPECT_EQ(box->GetText(), "abc");
    Key(0x7f, 0x7f);
    EXPECT_EQ(box->GetText(), "bc");
    EXPECT_EQ(box->GetCaret(), 0);
    Key(KeyEnd, 0);
    Key(8, 8);
    EXPECT_EQ(box->GetText(), "b");
    Key(0x7f, 0x7f);
    EXPECT_EQ(box->GetText(), "b");
}

TEST_F(GUITextboxTest, ArrowKeysMoveTheCaretOnlyWithShiftWhenTheGameTakesThem) {
    GUITextbox* box = SingleLine();
    test.gui.focus = box;
    box->SetText("abc");
    Key(KeyLeft, 0);
    EXPECT_EQ(box->GetCaret(), 2);
    test.gui.arrowKeysToGame = true;
    // Without Shift the key now leaves the caret at 2. Home, further down, still works without
    // Shift, so the flag holds back the arrows only.
    Key(KeyLeft, 0);
    EXPECT_EQ(box->GetCaret(), 2);
    Key(KeyLeft, 0, false, true);
    EXPECT_EQ(box->GetCaret(), 1);
    Key(KeyRight, 0, false, true);
    Key(KeyRight, 0, false, true);
    // One press more than needed: the caret goes from 1 to 3 and stops at the end of the text.
    Key(KeyRight, 0, false, true);
    EXPECT_EQ(box->GetCaret(), 3);
    Key(KeyHome, 0);
    EXPECT_EQ(box->GetCaret(), 0);
}

TEST_F(GUITextboxTest, TypedLatin1BytesAreStoredAsTheyCome) {
    GUITextbox* box = SingleLine();
    test.gui.focus = box;
    // As a signed char the last byte is negative, so the box must not mistake a negative character
    // for no character.
    Type("caf\xe9");
    EXPECT_EQ(box->GetText(), "caf\xe9");
    Key('v', 'v');
    Key('c', 'c');
    EXPECT_EQ(box->GetText(), "caf\xe9") << "keys with a code never insert, typed text does";
}

TEST_F(GUITextboxTest, DisabledBoxIgnoresKeys) {
    GUITextbox* box = SingleLine(GUIControlFlag::Disabled);
    test.gui.focus = box;
    Type("ab");
    EXPECT_EQ(box->GetText(), "");
}

TEST_F(GUITextboxTest, PlaceholderShowsOnlyWhileEmpty) {
    GUITextbox* box = SingleLine();
    box->SetPlaceholder("Name");
    test.gui.Draw();
    bool hinted = false;
    for (const auto& call : test.engine.Texts("SetColor")) {
        hinted = hinted || call == "SetColor(0x80ffffff)";
    }
    EXPECT_TRUE(hinted);

    box->SetText("x");
    test.engine.Reset();
    test.gui.Draw();
    for (const auto& call : test.engine.Texts("SetColor")) {
        EXPECT_NE(call, "SetColor(0x80ffffff)");
    }
}

TEST_F(GUITextboxTest, CaretBlinksOnlyInTheFocusedBox) {
    GUITextbox* box = SingleLine();
    box->textColor = 0xff123456;
    box->SetText("ab");
    // The caret stands after two glyphs: 10 for the box, 5 to the text origin and 2 * 8 give x 31.
    const std::string caret = "FillRect(0xff123456, 31, 14, 1, 12, 0, false)";
    auto caretDrawn = [&] {
        test.engine.Reset();
        test.gui.Draw();
        for (const auto& call : test.engine.Texts("FillRect")) {
            if (call == caret) {
                return true;
            }
        }
        return false;
    };
    int shown = 0;
    for (int phase = 0; phase < 4; ++phase) {
        shown += caretDrawn();
        clock.AdvanceMilliseconds(500);
    }
    EXPECT_EQ(shown, 0);
    test.gui.focus = box;
    for (int phase = 0; phase < 4; ++phase) {
        shown += caretDrawn();
        clock.AdvanceMilliseconds(500);
    }
    // The count was 0 before the box got the focus, so both come from the last four half seconds:
    // the caret is drawn in two of them and absent in two.
    EXPECT_EQ(shown, 2);
}

TEST_F(GUITextboxTest, KeywordSplitOverTwoLinesIsOneKeyword) {
    GUITextbox* box = MultiLine();
    box->SetKeywordsEnabled(true);
    std::vector<std::string> clicked;
    box->SetKeywordHandler([&](GUITextboxKeyword keyword) { clicked.push_back(keyword.text); });
    // The literal is split after the keyword's opening byte because a hex escape takes in every
    // hex digit after it, and "b" is one. Before "big" stand 19 glyphs, 152 pixels; "fish" would
    // pass 190, so the line breaks at the space inside the keyword.
    box->SetText(std::string(18, 'a') + " \x03" + std::string("big fish\x04"));
    test.gui.Draw();
    const auto& keywords = box->GetKeywords();
    ASSERT_EQ(keywords.size(), 2u);
    EXPECT_EQ(keywords[0].text, "big fish");
    EXPECT_EQ(keywords[1].text, "big fish");
    // A piece's area starts 4 pixels before its text and is 9 wider than it: "big" adds 24 pixels
    // and "fish" 32. Both pieces carry the whole keyword's text.
    EXPECT_FLOAT_EQ(keywords[0].x1, 5 + 152 - 4);
    EXPECT_FLOAT_EQ(keywords[0].x2, 5 + 152 - 4 + 9 + 24);
    EXPECT_FLOAT_EQ(keywords[1].x1, 1);
    EXPECT_FLOAT_EQ(keywords[1].y1, 115);
    EXPECT_FLOAT_EQ(keywords[1].x2, 1 + 9 + 32);
    EXPECT_FLOAT_EQ(keywords[1].y2, 132);

    Press(10, 120);
    Release(12, 121);
    EXPECT_EQ(clicked, std::vector<std::string>{"big fish"});
    Press(10, 120);
    Release(160, 105);
    EXPECT_EQ(clicked.size(), 1u) << "a release on the other piece clicks nothing";
    // A window opened over the keyword while the button was held takes the release.
    Press(10, 120);
    auto* window = new GUIDialog;
    window->SetRect(0, 100, 60, 40);
    test.gui.AddControl(window, true);
    // The frame lays out the new window, so that it has a size and covers the point when the
    // release comes.
    test.gui.Draw();
    Release(12, 121);
    EXPECT_EQ(clicked.size(), 1u) << "a window lies over the keyword";
}

// A press beside the keyword that a player drags onto it and lets go is no keyword click, and
// its release ends the selection, through the window's own mouse events.
TEST_F(GUITextboxTest, OnlyAPressAndAReleaseOnTheKeywordClickIt) {
    using namespace SdlEvents;
    test.OpenNativeWindow();
    GUITextbox* box = MultiLine();
    box->SetKeywordsEnabled(true);
    int clicks = 0;
    box->SetKeywordHandler([&](GUITextboxKeyword) { ++clicks; });
    box->SetText(std::string("\x03") + "fish\x04 and more text here");
    test.gui.Draw();
    ASSERT_EQ(box->GetKeywords().size(), 1u);
    // Sends the events through SDL and the window, which hands them to the GUI, and then empties
    // the window's own queue so that nothing is left over for the next call.
    const auto pump = [&](const std::vector<SDL_Event>& events) {
        Push(events);
        test.window.ProcessEvents();
        while (test.window.HasEvents()) {
            test.window.PopEvent();
        }
    };
    // At y 108 the pointer is on the first line. "fish" covers x 5 to 37 there, so 20 is on the
    // keyword and 100 is in the text after it.
    const auto drag = [&](int fromX, int toX) {
        pump({Motion(fromX, 108), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, fromX, 108), Motion(toX, 108),
              Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, toX, 108)});
    };

    drag(20, 20);
    EXPECT_EQ(clicks, 1);
    drag(100, 20);
    EXPECT_EQ(clicks, 1) << "the press was beside the keyword";
    const int selectionEnd = box->GetSelectionEnd();
    EXPECT_NE(box->GetSelectionStart(), selectionEnd);
    // If the release over the keyword had not ended the drag, this move would stretch the
    // selection on to x 150.
    pump({Motion(150, 108)});
    EXPECT_EQ(box->GetSelectionEnd(), selectionEnd) << "no button is held";
    drag(20, 20);
    EXPECT_EQ(clicks, 2);
}

TEST_F(GUITextboxTest, ResetButtonIsDisabledWhileEmptyAndClearsTheText) {
    GUITextbox* box = SingleLine();
    box->SetResetButton(7);
    test.gui.Draw();
    GUIButton* reset = box->GetResetButton();
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(reset->HasFlag(GUIControlFlag::Disabled));
    EXPECT_EQ(reset->x, 10 + 100 - 22 - 1);
    EXPECT_EQ(reset->y, 11);
    box->SetText("abc");
    // The button's disabled state is read after a frame has been drawn with the new text, here as
    // well as for the empty box above.
    test.gui.Draw();
    EXPECT_FALSE(reset->HasFlag(GUIControlFlag::Disabled));
    Click(reset->x + 5, reset->y + 5);
    EXPECT_EQ(box->GetText(), "");
    EXPECT_EQ(box->GetCaret(), 0);
    box->SetResetButton(0);
    EXPECT_EQ(box->GetResetButton(), nullptr);
}

TEST_F(GUITextboxTest, WheelNotchScrollsOneLine) {
    GUITextbox* box = MultiLine(GUIControlFlag::ReadOnly);
    box->EnableScrollbar();
    for (int i = 0; i < 10; ++i) {
        box->AppendLine("line " + std::to_string(i), Color(0, 0, 0, 255), true);
    }
    test.gui.Draw();
    EXPECT_EQ(box->GetLinesBelow(), 0);
    // The wheel acts on what lies under the pointer, so the pointer is first moved over the box.
    test.gui.OnMouseMove(50, 120);
    test.gui.OnMouseWheel(-1);
    EXPECT_EQ(box->GetLinesBelow(), 1);
    test.gui.Draw();
    EXPECT_EQ(box->GetLineTextAt(0), "line 5");
}

TEST_F(GUITextboxTest, ShownLinesStartInTheColourInForce) {
    GUITextbox* box = MultiLine();
    box->EnableScrollbar();
    const std::string code = "\x01\x10\x20\x30\xff";
    box->SetText(code + "a\nb\nc\nd\ne\nf\ng\nh");
    test.gui.Draw();
    box->GetScrollbar()->SetValue(2);
    // The colour code stands on the first line, which is scrolled out of view at value 2. It is
    // repeated before "c", or the shown lines would lose their colour.
    EXPECT_EQ(box->GetDisplayText(), code + "c\nd\ne\nf\n");
}

// Text from the server may end inside a colour code; nothing past its end is read and the
// code sets no colour.
TEST_F(GUITextboxTest, TextEndingInsideAColourCodeDrawsWhatComesBefore) {
    // A whole code has five bytes, so these are all the ways to cut one short. The lengths are
    // explicit because two of the tails contain zero bytes.
    for (const std::string& tail : {std::string("\x01", 1), std::string("\x01\xff", 2),
                                    std::string("\x01\xff\x00", 3), std::string("\x01\xff\x00\x00", 4)}) {
        GUITextbox* box = MultiLine();
        box->SetText("ab" + tail);
        EXPECT_EQ(box->WrapText(box->GetText()), "ab" + tail);
        test.engine.Reset();
        test.gui.Draw();
        size_t glyphs = 0;
        for (const auto& call : test.engine.calls) {
            glyphs += call.quads.size();
        }
        // Only "a" and "b" may give a quad; a code byte drawn as a glyph would raise the count.
        EXPECT_EQ(glyphs, 2u) << tail.size();
        box->SelectAll();
        EXPECT_EQ(box->GetSelectedText(), "ab");
        // Removing the box keeps it out of the next round's glyph count.
        test.gui.RemoveControl(box, true);
    }
}

TEST_F(GUITextboxTest, WrapBreaksAtTheLastSpaceOfTheLineOrAfterTheByteThatPassedTheWidth) {
    GUITextbox* box = MultiLine();
    struct Case {
        std::string text;
        std::string wrapped;
        int lines;
    };
    const std::string word(30, 'w');
    for (const Case& c : {
             // A soft break is "\r" and the line count is the number of breaks, so a text on one
             // line gives 0. In the second case the space itself becomes the break; in the third
             // the 24th glyph brings the line to 192 pixels, past 190, and the break follows it.
             Case{"short", "short", 0},
             Case{std::string(20, 'a') + " " + std::string(10, 'b'),
                  std::string(20, 'a') + "\r" + std::string(10, 'b'), 1},
             Case{word, std::string(24, 'w') + "\r" + std::string(6, 'w'), 1},
             Case{"one\ntwo", "one\ntwo", 1},
         }) {
        EXPECT_EQ(box->WrapText(c.text), c.wrapped) << c.text;
        EXPECT_EQ(box->GetLineCount(), c.lines) << c.text;
    }
}

// A colour byte of 32 looks like a space; a break there would cut the code in two.
TEST_F(GUITextboxTest, WrapNeverBreaksInsideAColourCode) {
    GUITextbox* box = MultiLine();
    const std::string code("\x01\x20\x20\x20\xff", 5);
    const std::string text = std::string(20, 'a') + code + std::string(10, 'b');
    // The code takes no width, so the 24th visible glyph, the fourth "b", is the one that passes
    // 190 and the break comes after it. The 32s within the code are not taken as spaces.
    EXPECT_EQ(box->WrapText(text),
              std::string(20, 'a') + code + std::string(4, 'b') + "\r" + std::string(6, 'b'));
}

TEST_F(GUITextboxTest, AWordAfterASpaceBreaksThereThenAfterTheByteThatPassedTheWidth) {
    GUITextbox* box = MultiLine();
    box->SetRect(0, 100, 90, 62);
    EXPECT_EQ(box->WrapText("x " + std::string(15, 'w')),
              "x\r" + std::string(11, 'w') + "\r" + std::string(4, 'w'));
    EXPECT_EQ(box->GetLineCount(), 2);
}

// In a box narrower than one glyph every byte overflows the line; the wrap must still end.
TEST_F(GUITextboxTest, WrapInANarrowBoxEnds) {
    GUITextbox* box = MultiLine();
    box->SetRect(0, 100, 12, 62);
    // With 2 pixels free, "a" and "b" each get a break after them and the space is replaced by
    // one, which gives two breaks in a row.
    EXPECT_EQ(box->WrapText("a b"), "a\r\rb\r");
    box->SetRect(0, 100, 3, 62);
    // The room is now below zero, so even the line break, which has no width, overflows and gets a
    // soft break after it.
    EXPECT_EQ(box->WrapText("a b\n"), "a\r\rb\r\n\r");
}

TEST_F(GUITextboxTest, CaretAndSelectionStayInsideTheTextAfterEveryEdit) {
    GUITextbox* box = MultiLine();
    box->EnableScrollbar();
    test.gui.focus = box;
    box->SetText(std::string(30, 'a') + " " + std::string(30, 'b') +
                 "\n\x01\x10\x10\x10\xff"
                 "cc\nd");
    test.gui.Draw();
    // Soft breaks and colour codes make mouse positions run past the text's end.
    Press(170, 158);
    ExpectInside(*box);
    Release(170, 158);
    ExpectInside(*box);
    Key(8, 8);
    ExpectInside(*box);
    Key(0x7f, 0x7f);
    ExpectInside(*box);
    box->SelectAll();
    test.window.SetClipboardText(std::string(6000, 'z'));
    Key('v', 'v', true);
    EXPECT_EQ(box->GetText(), std::string(5000, 'z'));
    ExpectInside(*box);
    Key(KeyLeft, 0);
    Key(KeyLeft, 0);
    Type("xy");
    // Each typed character makes 5001 and pushes one off the front, so the caret has to move back
    // by one with the text. Otherwise "y" would land one place too far on, not directly after "x".
    EXPECT_EQ(box->GetText().substr(4994), "zzxyzz") << "typing after a trim lands where the caret stood";
    ExpectInside(*box);
}

TEST_F(GUITextboxTest, DrawsTheFrameAndTheScrollbarSeparator) {
    auto* theme = new RecordingTheme;
    test.gui.SetTheme(theme);
    GUITextbox* box = SingleLine();
    box->lightColor = 0xff111111;
    box->darkColor = 0xff222222;
    box->fillColor = 0;
    test.gui.Draw();
    ASSERT_FALSE(theme->calls.empty());
    // A fill colour of 0 does not reach the theme as 0: the frame is asked for with 0x2d000000 in
    // that place.
    EXPECT_EQ(theme->calls.front(), "Frame(10, 10, 100, 20, 0xff111111, 0xff222222, 0x2d000000, 0x80, 0)");
}

} // namespace

TEST_F(GUITextboxTest, AppendedLinesAreCountedAsAWrapOfTheWholeTextCountsThem) {
    // Lines longer than the box and short ones, colour codes whose bytes hold a line break's
    // value, and enough lines that the log loses its oldest characters in the middle of a line,
    // with and without a scroll bar.
    for (bool withScrollbar : {false, true}) {
        GUITextbox* log = MultiLine(GUIControlFlag::ReadOnly);
        if (withScrollbar)
            log->EnableScrollbar();
        for (int i = 0; i < 300; ++i) {
            // The two fillers change length with periods 7 and 5, from nothing to 54 and 52
            // characters, so the mixes vary for 35 lines. A line break has the value 10, which the
            // first colour below uses for all four components.
            std::string line = std::string(size_t(i % 7) * 9, 'w') + " word " + std::to_string(i) +
                               std::string(size_t(i % 5) * 13, 'x');
            Color colour = i % 3 == 0 ? Color(10, 10, 10, 10) : Color(255, 0, 0, 255);
            log->AppendLine(line, colour, i % 2 == 0);
            // Read before the wrap, because WrapText replaces the count with its own. The fresh
            // count is also what the next append starts from, so a failure points at the line that
            // caused it.
            const int counted = log->GetLineCount();
            log->WrapText(log->GetText());
            ASSERT_EQ(log->GetLineCount(), counted) << "after line " << i << (withScrollbar ? " with a scroll bar" : "");
        }
    }
}
