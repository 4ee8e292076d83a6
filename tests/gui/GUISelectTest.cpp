#include "FakeClock.h"
#include "FixedFont.h"
#include "GuiTestWindow.h"

#include "gui/GUIDialog.h"
#include "gui/GUIScrollbar.h"
#include "gui/GUISelect.h"
#include "gui/GUITooltip.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int KeyUp = 0x40000052;
constexpr int KeyDown = 0x40000051;

// A list at (20, 30), 200 by 202: ten rows of 20 pixels fit, row i spans y 31 + 20 i to 50 + 20 i.
class GUISelectTest : public testing::Test {
protected:
    GUISelectTest() {
        test.OpenNativeWindow();
        InstallFixedFont(test.window, 8);
        KWindow::GetTimeMs();
        clock.AdvanceMilliseconds(10000);
        list = new GUISelect;
        list->SetRect(20, 30, 200, 202);
        test.gui.AddControl(list, true);
        list->textColor = 0xffffffff;
        list->onActivate = [this](GUISelectOption& row) { activated.push_back(row.text); };
        test.gui.Draw();
    }
    void Fill(const std::vector<std::string>& texts) {
        for (const std::string& text : texts) {
            list->AddItem(text, "", 0, "", "", nullptr, nullptr);
        }
    }
    void Press(int x, int y) {
        test.gui.OnMouseMove(x, y);
        test.gui.OnMouseDown(x, y, 0);
    }
    void Click(int x, int y) {
        Press(x, y);
        test.gui.OnMouseUp(x, y, 0);
    }
    // The deferred calls run after the next event pump.
    void Pump() { test.window.ProcessEvents(); }
    void Key(int key, int character) { test.gui.OnKeyDown(key, character, false, false); }
    void Type(char c) { Key(0, c); }
    std::vector<int> BatchSizes() {
        std::vector<int> sizes;
        for (const auto& call : test.engine.calls) {
            if (call.op == "DrawTextureBatch") {
                sizes.push_back(int(call.quads.size()));
            }
        }
        return sizes;
    }

    FakeClock clock;
    GuiTestWindow test;
    GUISelect* list;
    std::vector<std::string> activated;
};

TEST_F(GUISelectTest, TheEleventhRowBringsTheScrollbar) {
    Fill(std::vector<std::string>(10, "row"));
    EXPECT_TRUE(list->GetChildren().empty());
    Fill({"row"});
    ASSERT_EQ(list->GetChildren().size(), 1u);
    auto* bar = dynamic_cast<GUIScrollbar*>(list->GetChildren().front());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->x, 20 + 200 - 16);
    EXPECT_EQ(bar->y, 31);
    EXPECT_EQ(bar->GetMax(), 11 * 20 - 200);
    EXPECT_EQ(bar->fillColor, 0u);
}

TEST_F(GUISelectTest, DoubleClickNeedsTheSameRowWithin555MillisecondsAnd10Pixels) {
    // Each case starts after a click outside the list, which resets the click memory.
    struct Case {
        int delay;
        int dx;
        int dy;
        bool activates;
    };
    for (Case c : {Case{555, 10, 10, true}, Case{556, 0, 0, false}, Case{0, 11, 0, false},
                   Case{0, 0, 11, false}, Case{100, -10, -10, false}, Case{100, 10, -1, true}}) {
        list->Clear();
        Fill({"first", "second"});
        activated.clear();
        clock.AdvanceMilliseconds(2000);
        Click(5, 5);
        Click(60, 33);
        clock.AdvanceMilliseconds(c.delay);
        Click(60 + c.dx, 33 + c.dy);
        EXPECT_TRUE(activated.empty()) << "the handler waits for the event pump";
        Pump();
        EXPECT_EQ(activated.size(), c.activates ? 1u : 0u) << c.delay << " " << c.dx << " " << c.dy;
    }
}

TEST_F(GUISelectTest, AThirdQuickClickActivatesAgain) {
    Fill({"first"});
    Click(60, 40);
    Click(60, 40);
    Click(60, 40);
    Pump();
    EXPECT_EQ(activated, (std::vector<std::string>{"first", "first"}));
}

// A double click acts after the event pump; a press later in the same pump may change the list
// first. The double click acts on the row the player clicked, in the rows of the moment of the
// click, or not at all.
TEST_F(GUISelectTest, ADoubleClickActsOnlyOnTheRowsItWasMadeOn) {
    struct Case {
        const char* change;
        std::function<void(GUISelect&)> run;
        std::vector<std::string> activated;
        // The change comes between the two clicks rather than after them.
        bool betweenClicks = false;
    };
    auto otherRows = [](GUISelect& rows) {
        rows.Clear();
        rows.AddItem("other", "", 0, "", "", nullptr, nullptr);
        rows.AddItem("rows", "", 0, "", "", nullptr, nullptr);
    };
    const Case cases[] = {
        {"filled with other rows between the clicks", otherRows, {}, true},
        {"filled with other rows",
         [](GUISelect& rows) {
             rows.Clear();
             rows.AddItem("other", "", 0, "", "", nullptr, nullptr);
             rows.AddItem("rows", "", 0, "", "", nullptr, nullptr);
         },
         {}},
        {"filled again with the same rows",
         [](GUISelect& rows) {
             rows.Refill(2, [](int i) { return GUISelect::RowTexts{i == 0 ? "first" : "second", "", "", ""}; });
         },
         {"first"}},
        {"given a row more", [](GUISelect& rows) { rows.AddItem("third", "", 0, "", "", nullptr, nullptr); },
         {"first"}},
        {"filtered to another row", [](GUISelect& rows) { rows.SetFilter("second"); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        list->Reset(0);
        list->Refill(2, [](int i) { return GUISelect::RowTexts{i == 0 ? "first" : "second", "", "", ""}; });
        activated.clear();
        // A control whose press changes the list, as a tab of its window does.
        auto* changer = new GUIControl;
        changer->SetRect(300, 30, 40, 20);
        changer->onLeftPress = [this, &c] { c.run(*list); };
        test.gui.AddControl(changer, true);
        test.gui.Draw();
        clock.AdvanceMilliseconds(2000);
        Click(60, 33);
        if (c.betweenClicks)
            Click(310, 40);
        Click(60, 33);
        if (!c.betweenClicks)
            Click(310, 40);
        Pump();
        EXPECT_EQ(activated, c.activated);
        test.gui.RemoveControl(changer, true);
    }
}

TEST_F(GUISelectTest, HeaderRowsNeitherTakeTheSelectionNorActivate) {
    list->AddSimpleItem("Group", "");
    Fill({"member"});
    list->SetSelected(1);
    Click(60, 40);
    Click(60, 40);
    Pump();
    EXPECT_EQ(list->selected, 1);
    EXPECT_TRUE(activated.empty());
}

TEST_F(GUISelectTest, PressesSelectAtOnceAndBelowTheLastRowSelectTheLastRow) {
    Fill({"a", "b", "c"});
    Press(60, 55);
    EXPECT_EQ(list->selected, 1);
    Press(60, 200);
    EXPECT_EQ(list->selected, 2);
    list->Clear();
    Press(60, 40);
    EXPECT_EQ(list->selected, -1);
    EXPECT_EQ(list->GetSelectedItem(), nullptr);
    EXPECT_EQ(list->GetSelectedText(), "");
}

TEST_F(GUISelectTest, PressWithLeftCtrlMarksTheRowAndKeepsTheSelection) {
    Fill({"a", "b", "c"});
    // SDL keeps the key state in its own array; no event can set it without a real keyboard.
    auto* keys = const_cast<Uint8*>(SDL_GetKeyboardState(nullptr));
    keys[SDL_SCANCODE_LCTRL] = 1;
    Press(60, 75);
    keys[SDL_SCANCODE_LCTRL] = 0;
    EXPECT_EQ(list->marked, 2);
    EXPECT_EQ(list->selected, 0);
}

TEST_F(GUISelectTest, ACoveringWindowTakesThePressAndForgetsTheClick) {
    Fill({"a", "b"});
    auto* dialog = new GUIDialog;
    dialog->SetRect(40, 30, 50, 50);
    test.gui.AddControl(dialog, true);
    test.gui.Draw();
    Click(60, 55);
    Click(60, 55);
    Pump();
    EXPECT_EQ(list->selected, 0);
    EXPECT_TRUE(activated.empty());
}

TEST_F(GUISelectTest, SettersAndGettersStayInRange) {
    Fill({"a", "b"});
    struct Case {
        int index;
        int selected;
    };
    for (Case c : {Case{1, 1}, Case{2, 0}, Case{-1, 0}}) {
        list->SetSelected(c.index);
        EXPECT_EQ(list->selected, c.selected) << c.index;
    }
    EXPECT_EQ(list->GetItem(2), nullptr);
    EXPECT_EQ(list->GetItem(-1), nullptr);
    ASSERT_NE(list->GetItem(1), nullptr);
    EXPECT_EQ(list->GetItem(1)->index, 1);
}

// A refill may be left undone only where Clear and the same rows would leave the list as it is.
TEST_F(GUISelectTest, RowsAreKeptOnlyWhenARefillWouldLeaveTheListAsItIs) {
    list->AddItem("Ann", "Leader", -1, "d", "r", nullptr, nullptr);
    list->AddItem("Bob", "", -1, "", "", nullptr, nullptr);
    EXPECT_TRUE(list->CanKeepRows(2));
    EXPECT_FALSE(list->CanKeepRows(1));
    EXPECT_FALSE(list->CanKeepRows(3));
    struct Case {
        int index;
        const char *text, *right, *detail, *detailRight;
        bool held;
    };
    for (Case c : {Case{0, "Ann", "Leader", "d", "r", true}, Case{1, "Bob", "", "", "", true},
                   Case{0, "Ann", "Leader", "d", "", false}, Case{0, "Ann", "Leader", "", "r", false},
                   Case{0, "Ann", "", "d", "r", false}, Case{1, "Bobby", "", "", "", false},
                   Case{2, "", "", "", "", false}, Case{-1, "", "", "", "", false}})
        EXPECT_EQ(list->HoldsRow(c.index, c.text, c.right, c.detail, c.detailRight), c.held)
            << c.index << c.text;
    // A row with an icon, a texture or a colour is not one of texts alone.
    list->Clear();
    list->AddItem("Ann", "", 5, "", "", nullptr, nullptr);
    EXPECT_FALSE(list->HoldsRow(0, "Ann", ""));
    list->Clear();
    list->AddItem("Ann", "", -1, "", "", nullptr, nullptr);
    list->GetItem(0)->hasColor = true;
    EXPECT_FALSE(list->HoldsRow(0, "Ann", ""));
    // Clear takes a scroll bar away, and with it the scroll position.
    list->Clear();
    Fill({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    EXPECT_FALSE(list->CanKeepRows(11));
}

class GUISelectTypeAheadTest : public GUISelectTest {
protected:
    GUISelectTypeAheadTest() {
        Fill({"Apple", "Bob", "Robot", "bOnfire", "Cat"});
        test.gui.focus = list;
    }
};

TEST_F(GUISelectTypeAheadTest, TypedLettersSelectTheFirstRowContainingThemInAnyCase) {
    Type('b');
    EXPECT_EQ(list->selected, 1);
    clock.AdvanceMilliseconds(999);
    Type('o');
    EXPECT_EQ(list->selected, 1);
    test.engine.Reset();
    test.gui.Draw();
    // The overlay reads "bo (1/3)": 8 glyphs of 8 pixels in a box 12 pixels wider.
    auto fills = test.engine.Texts("FillRect");
    EXPECT_NE(std::find(fills.begin(), fills.end(), "FillRect(0x50ffffff, 20, 210, 76, 1, 0, false)"),
              fills.end());
    Key(KeyDown, 0);
    EXPECT_EQ(list->selected, 2);
    Key(KeyDown, 0);
    EXPECT_EQ(list->selected, 3);
    Key(KeyDown, 0);
    EXPECT_EQ(list->selected, 1) << "wraps to the first match";
    Key(KeyUp, 0);
    EXPECT_EQ(list->selected, 3) << "and back to the last";
}

// A list refilled while the player types (a server's update) keeps the typed prefix, but its
// matches named places among the old rows: the arrows step to none of them.
TEST_F(GUISelectTypeAheadTest, ArrowsAfterARefillWithFewerRowsStepToNoOldMatch) {
    Type('b');
    ASSERT_EQ(list->selected, 1);
    list->Clear();
    Fill({"Bee"});
    Key(KeyDown, 0);
    Key(KeyDown, 0);
    Key(KeyUp, 0);
    EXPECT_EQ(list->selected, 0) << "on the one new row";
    clock.AdvanceMilliseconds(1000);
    Type('b');
    EXPECT_EQ(list->selected, 0) << "typing anew matches the new rows";
}

// Rows added after the typing leave the matches' places as they were, however the list grows.
TEST_F(GUISelectTypeAheadTest, RowsAddedWhileTypingKeepTheMatches) {
    Type('b');
    ASSERT_EQ(list->selected, 1);
    std::vector<std::string> more(100, "zz");
    Fill(more);
    Key(KeyDown, 0);
    EXPECT_EQ(list->selected, 2);
    Key(KeyDown, 0);
    EXPECT_EQ(list->selected, 3);
    Key(KeyDown, 0);
    EXPECT_EQ(list->selected, 1) << "wraps to the first match, not on to the next row";
}

TEST_F(GUISelectTypeAheadTest, APauseOfASecondStartsANewPrefix) {
    Type('b');
    clock.AdvanceMilliseconds(1000);
    Type('c');
    EXPECT_EQ(list->selected, 4);
    test.engine.Reset();
    clock.AdvanceMilliseconds(1000);
    test.gui.Draw();
    for (const auto& call : test.engine.Texts("FillRect")) {
        EXPECT_EQ(call.find("0x50ffffff"), std::string::npos) << "the overlay is gone";
    }
}

TEST_F(GUISelectTypeAheadTest, ASpaceAloneChangesNothing) {
    list->SetSelected(2);
    Type(' ');
    EXPECT_EQ(list->selected, 2);
    Key(KeyDown, 0);
    EXPECT_EQ(list->selected, 3) << "no type-ahead was started";
}

TEST_F(GUISelectTypeAheadTest, EscapeEndsTypeAheadSoThatArrowsStepRowsAgain) {
    Type('b');
    Key(27, 27);
    Key(KeyDown, 0);
    EXPECT_EQ(list->selected, 2);
    Key(KeyDown, 0);
    Key(KeyDown, 0);
    Key(KeyDown, 0);
    EXPECT_EQ(list->selected, 4);
    Key(KeyUp, 0);
    EXPECT_EQ(list->selected, 3);
}

TEST_F(GUISelectTypeAheadTest, FilterShowsRowsContainingItAndArrowsSkipTheHiddenOnes) {
    list->SetFilter("O");
    list->SetSelected(1);
    Key(KeyDown, 0);
    EXPECT_EQ(list->selected, 2);
    Key(KeyDown, 0);
    EXPECT_EQ(list->selected, 3);
    Key(KeyDown, 0);
    EXPECT_EQ(list->selected, 3);
    Press(60, 35);
    EXPECT_EQ(list->GetSelectedText(), "Bob") << "the first shown row";
    list->SetFilter("");
    Press(60, 35);
    EXPECT_EQ(list->GetSelectedText(), "Apple");
}

TEST_F(GUISelectTypeAheadTest, RowsAddedUnderAFilterShowOnlyWhenTheyHoldIt) {
    list->SetFilter("o");
    // Enough rows that the list moves them in memory on the way.
    for (int i = 0; i < 40; ++i)
        list->AddSimpleItem(i % 2 ? "Owl " + std::to_string(i) : "Cat " + std::to_string(i), "");
    list->SetSelected(1);
    Key(KeyDown, 0);
    EXPECT_EQ(list->GetSelectedText(), "Robot");
    for (int i = 0; i < 22; ++i)
        Key(KeyDown, 0);
    EXPECT_EQ(list->GetSelectedText(), "Owl 39") << "Bob, Robot, bOnfire and the 20 owls";
}

TEST_F(GUISelectTest, ClearDeletesRowTooltipsAndTheScrollbarButKeepsTheSelection) {
    for (int i = 0; i < 12; ++i) {
        auto* tooltip = new GUITooltip;
        tooltip->AddLine("row " + std::to_string(i), 0xffffffff);
        list->AddItem("row", "", 0, "", "", nullptr, tooltip);
    }
    list->SetSelected(5);
    test.gui.OnMouseMove(60, 40);
    EXPECT_TRUE(list->HasTooltip());
    list->Clear();
    EXPECT_FALSE(list->HasTooltip());
    EXPECT_TRUE(list->GetChildren().empty());
    EXPECT_EQ(list->selected, 5);
    EXPECT_EQ(list->GetRowCount(), 0);
}

TEST_F(GUISelectTest, HoverShowsTheRowTooltip) {
    auto* tooltip = new GUITooltip;
    list->AddItem("with", "", 0, "", "", nullptr, tooltip);
    Fill({"without"});
    test.gui.OnMouseMove(60, 40);
    EXPECT_EQ(list->GetTooltip(), tooltip);
    test.gui.OnMouseMove(60, 60);
    EXPECT_EQ(list->GetTooltip(), nullptr);
}

TEST_F(GUISelectTest, LongTextsAreCutSoThatBothFit) {
    list->AddItem(std::string(30, 'A'), "1234567890", 0, "", "", nullptr, nullptr);
    test.engine.Reset();
    test.gui.Draw();
    // Room 186: the right text gets 74 pixels (6 glyphs and "..."), the left 104 (10 and "...").
    EXPECT_EQ(BatchSizes(), (std::vector<int>{13, 13, 13, 13, 13, 9, 9, 9, 9, 9}));

    list->SetRect(20, 30, 70, 202);
    test.engine.Reset();
    test.gui.Draw();
    // Room 56: neither text is cut, so no glyph is a '.' of "..." (the list's clip keeps most of
    // them from being sent at all).
    constexpr float DotColumn = ('.' - 32) % 32 * 16;
    constexpr float DotRow = ('.' - 32) / 32 * 16;
    EXPECT_EQ(BatchSizes().size(), 10u) << "room 56";
    for (const auto& call : test.engine.calls)
        for (const GlyphQuad& quad : call.quads)
            EXPECT_FALSE(quad.srcX == DotColumn && quad.srcY == DotRow) << "room 56: no cut";
}

TEST_F(GUISelectTest, HeaderInTallRowsIsCentredAndGrey) {
    list->rowHeight = 50;
    list->AddSimpleItem("Group", "");
    test.engine.Reset();
    test.gui.Draw();
    bool grey = false;
    for (const auto& call : test.engine.Texts("SetColor")) {
        grey = grey || call == "SetColor(0xff969696)";
    }
    EXPECT_TRUE(grey);
    for (const auto& call : test.engine.calls) {
        if (call.op == "DrawTextureBatch") {
            ASSERT_FALSE(call.quads.empty());
            EXPECT_NEAR(call.quads.back().y, 31 + 16 + 2, 1) << "text at the row top plus 16";
        }
    }
}

// The handler runs after the event pump, outside the release routing: it may delete the list
// together with its window, or fill it anew.
TEST_F(GUISelectTest, ActivationMayDeleteTheList) {
    Fill({"a", "b"});
    list->onActivate = [this](GUISelectOption& row) {
        activated.push_back(row.text);
        test.gui.RemoveControl(list, true);
        list = nullptr;
    };
    Click(60, 40);
    Click(60, 40);
    Pump();
    EXPECT_EQ(activated, std::vector<std::string>{"a"});
    EXPECT_EQ(list, nullptr);
    test.gui.Draw();
}

TEST_F(GUISelectTest, ActivationMayRebuildTheList) {
    Fill({"a", "b"});
    list->onActivate = [this](GUISelectOption& row) {
        activated.push_back(row.text);
        list->Clear();
        for (int i = 0; i < 20; ++i) {
            list->AddItem("new " + std::to_string(i), "", 0, "", "", nullptr, new GUITooltip);
        }
        activated.push_back(row.text);
    };
    Click(60, 60);
    Click(60, 60);
    Pump();
    EXPECT_EQ(activated, (std::vector<std::string>{"b", "b"}));
    EXPECT_EQ(list->GetRowCount(), 20);
    test.gui.Draw();
}

TEST_F(GUISelectTest, AListDeletedBeforeThePumpActivatesNothing) {
    Fill({"a"});
    Click(60, 40);
    Click(60, 40);
    test.gui.RemoveControl(list, true);
    Pump();
    EXPECT_TRUE(activated.empty());
}

// A list whose page the window puts away later in the same pump (another tab pressed) takes no
// activation: its handler would give the keyboard to a page the player no longer sees.
TEST_F(GUISelectTest, AListOnAPageHiddenLaterInThePumpActivatesNothing) {
    Fill({"a"});
    auto* page = new GUIControl;
    page->SetRect(0, 0, 400, 400);
    test.gui.AddControl(page, true);
    test.gui.root->RemoveChild(list, false);
    page->AddChild(list, true);
    for (bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "page hidden" : "page shown");
        page->SetFlag(GUIControlFlag::Hidden, false);
        test.gui.Draw();
        clock.AdvanceMilliseconds(2000);
        activated.clear();
        Click(60, 40);
        Click(60, 40);
        page->SetFlag(GUIControlFlag::Hidden, hidden);
        Pump();
        EXPECT_EQ(activated, hidden ? std::vector<std::string>{} : std::vector<std::string>{"a"});
    }
}

} // namespace
