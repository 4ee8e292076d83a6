// The book over the game view: its pages from the server's text, turning them, writing and
// saving, the presses it takes, closing, and the bound on its pages.
#include "dialogs/library_social/Book.h"

#include "DrawnText.h"
#include "GuiTestWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUITextbox.h"
#include "world/Map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// With the map's default view at (4, 4) and 32-pixel squares the book's corner lies here.
constexpr int Left = 4 + 32 * 27 / 2 - 250;
// The view is 27 squares wide and 15 high, and the 500 by 300 picture is centred on it. Left is 4
// + 432 - 250 = 186 and Top is 4 + 240 - 150 = 94, so the picture covers x 186 to 686 and y 94 to
// 394.
constexpr int Top = 4 + 32 * 15 / 2 - 150;
constexpr int LabelY = Top + 265;
constexpr int LeftLabelX = Left + 100;
// The right label's text ends at Left + 400 rather than starting there, so this point tests the
// far end of the label, while LeftLabelX lies five pixels inside the start of the left one.
constexpr int RightLabelX = Left + 400;

struct Saved {
    Position position;
    std::string text;
    int itemId;
};

// `pages` goes into the record's value. With 0 a writable book falls back to
// Book::DefaultWritablePages. The position and item id are fixed, odd enough that a save sending
// them back can be told from one sending defaults.
BookRecord Record(const std::string& text, bool editable, int pages = 0) {
    BookRecord record;
    record.editable = editable;
    record.value = pages;
    record.position = {120, 130, 7};
    record.text = text;
    record.itemId = 3131;
    return record;
}

class BookTest : public testing::Test {
protected:
    // Seven pixels for each character makes the width of a label predictable, which the
    // right-aligned label in the drawing test depends on.
    BookTest() { test.UseFixedWidthFont(7); }
    // The save is recorded before `fits` is returned, so a refused save still counts in `saved`.
    // The lambdas read the fixture's members when called, which lets a test change `fits` after
    // the book has been built.
    Book::Requests Recording() {
        Book::Requests requests;
        requests.saveText = [this](const Position& position, const std::string& text, int itemId) {
            saved.push_back({position, text, itemId});
            return fits;
        };
        requests.serverLine = [this](const std::string& text) { lines.push_back(text); };
        return requests;
    }
    GUITextbox* Page(int id) { return dynamic_cast<GUITextbox*>(test.gui.FindControl(id)); }
    GUIButton* Button(int id) { return dynamic_cast<GUIButton*>(test.gui.FindControl(id)); }
    // The texts come from the two page boxes, not from the book's list of pages, so an edit or a
    // page turn shows here only once it has reached the controls.
    std::vector<std::string> Shown() {
        return {Page(Book::LeftPageId)->GetText(), Page(Book::RightPageId)->GetText()};
    }

    GuiTestWindow test{1000, 700};
    Map map;
    std::vector<Saved> saved;
    // Whether the request carries the text.
    bool fits = true;
    std::vector<std::string> lines;
    // Declared last because it is built from `test` and `map` and its requests write to the
    // members above. It is therefore also destroyed first.
    Book book{test.window, map, Recording()};
};

} // namespace

TEST_F(BookTest, ClosedAtFirstWithItsControlsHidden) {
    EXPECT_FALSE(book.IsOpen());
    // The four controls exist from construction on. Opening and closing only show and hide them,
    // so a lookup by id succeeds in either state.
    for (int id : {Book::LeftPageId, Book::RightPageId, Book::SaveId, Book::CloseId}) {
        ASSERT_NE(test.gui.FindControl(id), nullptr) << id;
        EXPECT_TRUE(test.gui.FindControl(id)->HasFlag(GUIControlFlag::Hidden)) << id;
    }
    EXPECT_FALSE(book.OnClick(LeftLabelX, LabelY)) << "no book takes no press";
}

TEST_F(BookTest, AReadOnlyBookTurnsItsPagesByTheLabels) {
    book.Open(Record("a|b|c", false));
    EXPECT_EQ(book.GetPages(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b"}));
    for (int id : {Book::LeftPageId, Book::RightPageId}) {
        EXPECT_FALSE(Page(id)->HasFlag(GUIControlFlag::Hidden));
        EXPECT_TRUE(Page(id)->HasFlag(GUIControlFlag::ReadOnly));
        EXPECT_TRUE(Page(id)->HasFlag(GUIControlFlag::MultiLine));
    }
    EXPECT_TRUE(Button(Book::SaveId)->HasFlag(GUIControlFlag::Hidden));
    EXPECT_TRUE(Button(Book::CloseId)->HasFlag(GUIControlFlag::Hidden));

    // A turn moves by two pages, from index 0 to 2. With three pages the right side then has no
    // page behind it and shows an empty text.
    EXPECT_TRUE(book.OnClick(RightLabelX, LabelY));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"c", ""}));
    // The next step would be index 4, past the three pages, so the index stays at 2. The press
    // still counts as taken, because it fell on the book.
    EXPECT_TRUE(book.OnClick(RightLabelX, LabelY));
    EXPECT_EQ(book.GetPageIndex(), 2) << "no further than the last pages";
    EXPECT_TRUE(book.OnClick(LeftLabelX, LabelY));
    EXPECT_TRUE(book.OnClick(LeftLabelX, LabelY));
    EXPECT_EQ(book.GetPageIndex(), 0) << "no further back than the first pages";
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(BookTest, DrawsThePictureThePagesAndTheLabelsOverTheMiddleOfTheView) {
    book.Open(Record("a|b|c", true, 4));
    // Cleared after opening, so that the texts compared below come from this single Draw.
    test.engine.Reset();
    book.Draw();
    EXPECT_EQ(Page(Book::LeftPageId)->x, Left + 20);
    EXPECT_EQ(Page(Book::LeftPageId)->y, Top + 15);
    EXPECT_EQ(Page(Book::RightPageId)->x, Left + 260);
    EXPECT_EQ(Page(Book::RightPageId)->requestedWidth, 210);
    EXPECT_EQ(Page(Book::RightPageId)->requestedHeight, 230);
    EXPECT_EQ(Page(Book::LeftPageId)->textColor, 0xff323232u);
    EXPECT_EQ(Button(Book::SaveId)->x, Left + 165);
    EXPECT_EQ(Button(Book::CloseId)->x, Left + 265);
    EXPECT_EQ(Button(Book::CloseId)->y, Top + 310);
    std::vector<DrawnText> texts = DrawnTexts(test.engine);
    // The right label is aligned by its end: eight characters of 7 pixels are 56, so it starts at
    // Left + 344 and ends at Left + 400. The page numbers shown count from 1 although the page
    // index counts from 0.
    EXPECT_EQ(texts, (std::vector<DrawnText>{{"< Page 1", Left + 95, Top + 255},
                                             {"Page 2 >", Left + 400 - 8 * 7, Top + 255}}));
}

TEST_F(BookTest, AWritableBookGetsItsPagesAndSavesTheEditsWithoutPageBreaksTyped) {
    book.Open(Record("first", true));
    ASSERT_EQ(book.GetPages().size(), static_cast<size_t>(Book::DefaultWritablePages));
    EXPECT_FALSE(Page(Book::LeftPageId)->HasFlag(GUIControlFlag::ReadOnly));
    EXPECT_FALSE(Button(Book::SaveId)->HasFlag(GUIControlFlag::Hidden));

    // The bar separates pages in the stored text, so one typed into a page would split it in two
    // on the next opening. It is dropped from the edit, which leaves "onetwo".
    Page(Book::RightPageId)->SetText("one|two");
    EXPECT_TRUE(book.OnClick(RightLabelX, LabelY));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"", ""}));
    Page(Book::LeftPageId)->SetText("third");
    // Each turn has to take over the edits of the visible pages before showing others. Without
    // that, "third" would be lost here, and "onetwo" at the turn before.
    EXPECT_TRUE(book.OnClick(LeftLabelX, LabelY));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"first", "onetwo"}));
    book.Draw();
    ASSERT_TRUE(test.Click(Book::SaveId));

    ASSERT_EQ(saved.size(), 1u);
    // All eight pages are sent, empty ones included: seven bars join them, five of them after
    // "third". Trimming the empty pages at the end would change the page count the text carries.
    EXPECT_EQ(saved[0].text, "first|onetwo|third|||||");
    EXPECT_EQ(saved[0].position, (Position{120, 130, 7}));
    EXPECT_EQ(saved[0].itemId, 3131);
    EXPECT_FALSE(book.IsOpen());
}

TEST_F(BookTest, ATextTheRequestCannotCarryKeepsTheBookOpenWithItAndTheChatSaysWhy) {
    book.Open(Record("first", true));
    Page(Book::LeftPageId)->SetText("first, and much more");
    fits = false;
    book.Draw();
    ASSERT_TRUE(test.Click(Book::SaveId));
    // One attempt was made and refused. The edit must survive it in the book's pages as well as in
    // the page box, so that the player can shorten the text instead of typing it again.
    EXPECT_EQ(saved.size(), 1u);
    EXPECT_TRUE(book.IsOpen());
    EXPECT_FALSE(Button(Book::SaveId)->HasFlag(GUIControlFlag::Hidden));
    EXPECT_EQ(book.GetPages().front(), "first, and much more");
    EXPECT_EQ(Shown().front(), "first, and much more");
    EXPECT_EQ(lines, std::vector<std::string>{Book::TooLongText});

    fits = true;
    // The same button works again without reopening the book, and a save that succeeds adds no
    // second chat line.
    ASSERT_TRUE(test.Click(Book::SaveId));
    EXPECT_EQ(saved.size(), 2u);
    EXPECT_FALSE(book.IsOpen());
    EXPECT_EQ(lines.size(), 1u);
}

// `x` and `y` are window coordinates, `taken` is what OnClick must return, and `staysOpen` is the
// state after that one press.
struct PressCase {
    const char* name;
    bool writable;
    int x;
    int y;
    bool taken;
    bool staysOpen;
};

class BookPresses : public BookTest, public testing::WithParamInterface<PressCase> {};

TEST_P(BookPresses, TakeOrCloseAsTheBookIsWritable) {
    const PressCase& c = GetParam();
    book.Open(Record("a|b", c.writable));
    book.Draw();
    EXPECT_EQ(book.OnClick(c.x, c.y), c.taken);
    EXPECT_EQ(book.IsOpen(), c.staysOpen);
    EXPECT_TRUE(saved.empty());
}

// The view spans x 4 to 868. Left - 100 = 86 is thus beside the book but still in the view, where
// a read-only book closes and a writable one stays, keeping its edits. At x = 950 the press is
// outside the view and left to others. The Save point is at y = 414, below the picture, and is not
// taken, so the button itself can receive the press.
INSTANTIATE_TEST_SUITE_P(
    Presses, BookPresses,
    testing::Values(PressCase{"OnAReadOnlyBook", false, Left + 100, Top + 100, true, true},
                    PressCase{"BesideAReadOnlyBookClosesIt", false, Left - 100, Top, true, false},
                    PressCase{"BesideAWritableBook", true, Left - 100, Top, true, true},
                    PressCase{"BesideTheGameView", false, 950, 300, false, true},
                    PressCase{"OnSaveIsTheButtons", true, Left + 195, Top + 320, false, true}),
    [](const testing::TestParamInfo<PressCase>& info) { return info.param.name; });

TEST_F(BookTest, ClosingHidesEverythingWithoutSavingAndANewBookOpensAfter) {
    book.Open(Record("a|b", true));
    book.Draw();
    ASSERT_TRUE(test.Click(Book::CloseId));
    EXPECT_FALSE(book.IsOpen());
    EXPECT_TRUE(saved.empty());
    for (int id : {Book::LeftPageId, Book::RightPageId, Book::SaveId, Book::CloseId}) {
        EXPECT_TRUE(test.gui.FindControl(id)->HasFlag(GUIControlFlag::Hidden)) << id;
        // The controls also lose their size on closing, besides being hidden.
        EXPECT_EQ(test.gui.FindControl(id)->requestedWidth, 0) << id;
    }
    book.Open(Record("c|d", false));
    EXPECT_TRUE(book.IsOpen());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"c", "d"}));
    book.Close();
    EXPECT_FALSE(book.IsOpen());
}

TEST_F(BookTest, PagesStopAtTheBound) {
    // MaxPages + 10 bars would separate MaxPages + 11 empty pages, so the cut really takes place.
    std::string many(Book::MaxPages + 10, '|');
    book.Open(Record(many, false));
    EXPECT_EQ(book.GetPages().size(), Book::MaxPages);
    book.Open(Record("x", true, 255));
    EXPECT_EQ(book.GetPages().size(), 255u);
    // The bound is on the number of pages, not on their length: 60,000 characters on one page come
    // through whole, and the page after it is still found.
    std::string longPage(60000, 'w');
    book.Open(Record(longPage + "|b", false));
    EXPECT_EQ(Shown(), (std::vector<std::string>{longPage, "b"}));
}
