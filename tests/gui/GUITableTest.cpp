/*
 * Fills tables with rows and checks how header clicks sort them, how presses and scrolling map to
 * rows, and what a drawn frame shows. One layout lies behind the expected numbers: a header of 25
 * pixels, rows 20 high, columns starting 5 in from the left edge, and 3 pixels for each scrollbar
 * unit. Most sorting tests click a header and read the rows back, while RowOrderTable asks the
 * comparison itself. Drawing tests put a table in a test window and look at recorded engine calls
 * or at the controls held in cells.
 */
#include "DrawnText.h"
#include "GuiTestWindow.h"

#include "gui/GUIScrollbar.h"
#include "gui/GUITable.h"
#include "gui/GUITableRow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

class TableTest : public testing::Test {
protected:
    TableTest() {
        table.SetRect(0, 0, 300, 200);
        table.AddColumn("Name", 100);
        table.AddColumn("Price", 100);
    }

    // Each row gets one number in column 0; nullopt leaves the cell out.
    std::vector<GUITableRow*> AddNumbers(const std::vector<std::optional<int>>& numbers) {
        std::vector<GUITableRow*> made;
        for (const auto& number : numbers) {
            GUITableRow* row = table.AddRow();
            if (number)
                row->SetCellNumber(0, *number);
            made.push_back(row);
        }
        return made;
    }

    // A missing cell reads as "-", which shows where such rows end up; text wins over the number
    // when a cell has both.
    std::vector<std::string> ColumnTexts() const {
        std::vector<std::string> texts;
        for (GUITableRow* row : table.rows) {
            GUITableCell* cell = row->GetCell(0);
            texts.push_back(cell == nullptr       ? "-"
                            : !cell->text.empty() ? cell->text
                                                  : std::to_string(cell->number));
        }
        return texts;
    }

    // Presses 5 units down, inside the header. The first column begins at offset 5 and the second
    // at 105, so 10 hits "Name" and 120 hits "Price".
    void ClickHeader(int offset) { table.OnPress(table.x + offset, table.y + 5); }

    GUITable table;
};

using Texts = std::vector<std::string>;

} // namespace

TEST_F(TableTest, HeaderClickSortsThenReversesWithoutComparing) {
    AddNumbers({5, 0, 3});
    ClickHeader(10);
    EXPECT_EQ(ColumnTexts(), (Texts{"0", "3", "5"}));
    EXPECT_EQ(table.sortTitle, "Name");
    EXPECT_FALSE(table.descending);

    ClickHeader(10);
    EXPECT_EQ(ColumnTexts(), (Texts{"5", "3", "0"}));
    EXPECT_TRUE(table.descending);

    // Adding a row drops the remembered sort, so the next click sorts 5, 3, 0, 4 upwards instead
    // of just reversing it to 4, 0, 3, 5.
    table.AddRow()->SetCellNumber(0, 4);
    EXPECT_EQ(table.sortTitle, "");
    ClickHeader(10);
    EXPECT_EQ(ColumnTexts(), (Texts{"0", "3", "4", "5"}));
    EXPECT_FALSE(table.descending);
}

TEST_F(TableTest, HeaderLeftOfTheFirstColumnOrOnTheStripDoesNothing) {
    AddNumbers({2, 1});
    ClickHeader(4);
    EXPECT_EQ(table.sortTitle, "");
    EXPECT_EQ(ColumnTexts(), (Texts{"2", "1"}));
    table.UpdateScrollbar();
    ClickHeader(290);
    EXPECT_EQ(table.sortTitle, "");
    ClickHeader(120);
    EXPECT_EQ(table.sortTitle, "Price");
}

TEST_F(TableTest, TextsSortWithoutArticlesAnywhere) {
    for (const char* text : {"a cherry", "Banana", "an apple"})
        table.AddRow()->SetCellText(0, text);
    ClickHeader(10);
    EXPECT_EQ(ColumnTexts(), (Texts{"an apple", "Banana", "a cherry"}));

    table.ClearRows();
    // The literal is split after \xE9 because the c that follows is a hex digit and would be read
    // as part of the escape.
    for (const char* text : {"tecz", "tea cup", "apple",
                             "\xE9"
                             "clair",
                             "app"})
        table.AddRow()->SetCellText(0, text);
    ClickHeader(10);
    // "tea cup" compares as "tecup"; bytes from 0x80 up come before ASCII; a prefix first.
    EXPECT_EQ(ColumnTexts(), (Texts{"\xE9"
                                    "clair",
                                    "app", "apple", "tea cup", "tecz"}));
}

TEST_F(TableTest, RowOrderTable) {
    struct Cell {
        std::string text;
        int icon = -1;
        int number = 0;
        double value = 0;
    };
    // The flags are the expected answers for (a, b) and for (b, a); both false means that neither
    // row has to come first.
    struct Case {
        Cell a, b;
        bool aFirst, bFirst;
    } cases[] = {
        {{"", -1, 1}, {"", -1, 2}, true, false},
        {{"", -1, 0, 9}, {"", -1, 1}, true, false}, // a number decides over a sort value
        {{"", -1, 0, 1.5}, {"", -1, 0, 2.5}, true, false},
        {{"", -1, 0, -1}, {"zzz"}, true, false}, // a sort value decides over texts
        {{"", 3}, {"", 7}, true, false},
        {{"", 0}, {"", -1}, false, false}, // no icon above 0: neither first
        {{"", 5}, {"", -1}, false, true},
        {{"abc"}, {"ABC"}, false, false},
        {{"ab"}, {"abc"}, true, false},
        {{"a b"}, {"b"}, false, false}, // "a " removed: both are "b"
    };
    for (const Case& c : cases) {
        GUITableRow* a = table.AddRow();
        GUITableRow* b = table.AddRow();
        // Text and sort value are written straight into the cell made here, so that it holds them
        // together with the icon and number.
        a->SetCellIcon(0, c.a.icon, 0, c.a.number);
        b->SetCellIcon(0, c.b.icon, 0, c.b.number);
        a->GetCell(0)->text = c.a.text;
        b->GetCell(0)->text = c.b.text;
        a->GetCell(0)->sortValue = c.a.value;
        b->GetCell(0)->sortValue = c.b.value;
        SCOPED_TRACE(c.a.text + " / " + c.b.text);
        EXPECT_EQ(GUITable::RowComesBefore(a, b, 0), c.aFirst);
        EXPECT_EQ(GUITable::RowComesBefore(b, a, 0), c.bFirst);
        EXPECT_FALSE(GUITable::RowComesBefore(a, b, 1)); // no cells in column 1
    }
}

TEST_F(TableTest, MixedRowsSortStablyToAFixedOrder) {
    // Rows without a cell compare false both ways; the merge still gives one defined order.
    AddNumbers({5, std::nullopt, 3, std::nullopt, 1});
    // The 3 passes the 5, but the 1 does not get past the rows without a cell. Such rows tie with
    // both 1 and 3 although 1 comes before 3, which breaks the ordering that std::sort requires of
    // a comparison.
    ClickHeader(10);
    EXPECT_EQ(ColumnTexts(), (Texts{"3", "5", "-", "-", "1"}));

    table.ClearRows();
    std::mt19937 random(7);
    std::vector<GUITableRow*> made;
    for (int i = 0; i < 2000; ++i) {
        GUITableRow* row = table.AddRow();
        if (random() % 3 != 0)
            row->SetCellNumber(0, static_cast<int>(random() % 50));
        made.push_back(row);
    }
    ClickHeader(10);
    std::vector<GUITableRow*> sorted(table.rows.begin(), table.rows.end());
    ASSERT_EQ(sorted.size(), made.size());
    // Sorting both lists by address leaves one question: whether each row is still there exactly
    // once. The order the table chose is not checked here.
    std::sort(sorted.begin(), sorted.end());
    std::sort(made.begin(), made.end());
    EXPECT_EQ(sorted, made);
}

TEST_F(TableTest, EqualRowsKeepTheirOrder) {
    std::vector<GUITableRow*> rows;
    // All four compare as "apple", so a stable sort must leave the rows as they were added.
    for (const char* text : {"apple", "a apple", "Apple", "an apple"}) {
        rows.push_back(table.AddRow());
        rows.back()->SetCellText(0, text);
    }
    ClickHeader(10);
    EXPECT_EQ(std::vector<GUITableRow*>(table.rows.begin(), table.rows.end()), rows);
}

TEST_F(TableTest, ScrollbarRangeFromVisibleRows) {
    table.SetRect(0, 0, 300, 102);
    for (int i = 0; i < 12; ++i)
        table.AddRow()->SetVisible(i < 10);
    table.UpdateScrollbar();
    ASSERT_NE(table.scrollbar, nullptr);
    // Ten visible rows take 200 pixels and 102 - 25 = 77 are in view, which leaves 123 to scroll,
    // or 41 units of 3. The two hidden rows add nothing.
    EXPECT_EQ(table.scrollbar->GetMax(), 41);
    EXPECT_EQ(table.scrollbar->pageSize, 33);
    EXPECT_EQ(table.scrollbar->totalSize, 74);
    EXPECT_EQ(table.scrollbar->step, 3);
    table.OnScroll(1);
    EXPECT_EQ(table.scrollbar->value, 15);
}

TEST_F(TableTest, PressSelectsVisibleRowsBelowTheHeader) {
    std::vector<GUITableRow*> rows = AddNumbers({1, 2, 3, 4});
    // A hidden row takes no space: rows[2] moves up to 45-65 and rows[3] to 65-85, so a press at
    // 90 is below the last row.
    rows[1]->SetVisible(false);
    table.OnPress(10, 30);
    EXPECT_EQ(table.selectedRow, rows[0]);
    table.OnPress(10, 50);
    EXPECT_EQ(table.selectedRow, rows[2]);
    EXPECT_EQ(table.RowAt(10, 70), rows[3]);
    EXPECT_EQ(table.RowAt(10, 90), nullptr);
    EXPECT_EQ(table.RowAt(10, 20), nullptr);
    EXPECT_EQ(table.alternateRow, nullptr);

    // Scrolled by 7 units the first row's offset is 4: under the header, not pressable.
    table.UpdateScrollbar();
    // Three visible rows fit in the view, so the range is widened to make room for the value 7.
    // That is 21 pixels: rows[0] now spans 4 to 24 and rows[2] 24 to 44.
    table.scrollbar->SetMax(100);
    table.scrollbar->SetValue(7);
    EXPECT_EQ(table.RowAt(10, 5), nullptr);
    EXPECT_EQ(table.RowAt(10, 25), rows[2]);
}

TEST(GUITableFormat, SortValuesShowTwoDecimalsGrouped) {
    // The sign does not count as a digit when grouping, so -123.4 gets no space after the minus.
    struct Case {
        double value;
        std::string text;
    } cases[] = {
        {1234567.891, "1 234 567.89"},
        {-1234.5, "-1 234.50"},
        {-123.4, "-123.40"},
        {999, "999.00"},
        {0, "0.00"},
        {1000000, "1 000 000.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTableSortValue(c.value), c.text) << c.value;
}

TEST(GUITableDraw, CellsShowCutTextsNumbersAndGroupedValues) {
    GuiTestWindow test;
    InstallFixedFont(test.window);
    auto* table = new GUITable;
    table->SetRect(10, 20, 300, 200);
    test.gui.AddControl(table, true);
    table->AddColumn("Name", 60);
    table->AddColumn("Price", 120);
    GUITableRow* first = table->AddRow();
    // At 7 pixels a character, five letters and three dots take 56 of the column's 60; a sixth
    // letter would make 63.
    first->SetCellText(0, "ABCDEFGHIJ");
    first->SetCellSorted(1, 1234567.891, "");
    GUITableRow* second = table->AddRow();
    second->SetCellNumber(0, -5);
    // With icon -1 and number 0 the cell falls back to its sort value, drawn as 0.00.
    second->SetCellIcon(1, -1, 0, 0);
    test.gui.Draw();
    EXPECT_EQ(DrawnTextsWithoutOutline(test.engine), (std::vector<DrawnText>{
                                                         {"Name", 15, 25},
                                                         {"Price", 75, 25},
                                                         {"ABCDE...", 15, 47},
                                                         {"1 234 567.89", 75, 47},
                                                         {"-5", 15, 67},
                                                         {"0.00", 75, 67},
                                                     }));
    // The clip keeps rows out of the header, which ends at 20 + 25 = 45, and off the 16-unit
    // scrollbar strip: 310 - 16 = 294.
    EXPECT_EQ(test.engine.Texts("SetClip"), (std::vector<std::string>{"SetClip(10, 45, 294, 220)"}));
}

// A table at (10, 20) whose three rows each hold a control, scrolled by up to 100 units.
struct TableOfControls {
    GUITable* table = new GUITable;
    std::vector<GUIControl*> controls;

    explicit TableOfControls(GuiTestWindow& test) {
        table->SetRect(10, 20, 300, 200);
        test.gui.AddControl(table, true);
        table->AddColumn("Item", 100);
        for (int i = 0; i < 3; ++i) {
            controls.push_back(new GUIControl);
            controls.back()->SetRect(0, 0, 20, 20);
            table->AddRow()->SetCellControl(0, controls.back());
        }
        // This has to come first, as the next line uses the scrollbar. Three rows fit in the view,
        // so the range is then widened by hand to allow scrolling.
        table->UpdateScrollbar();
        table->scrollbar->SetMax(100);
    }
};

TEST(GUITableDraw, CellControlsShowOnlyInDrawnRows) {
    GuiTestWindow test;
    TableOfControls built(test);
    GUITable* table = built.table;
    const std::vector<GUIControl*>& controls = built.controls;
    // Moved up by 21 pixels, the first row ends at 44, above the header's lower edge at 45, and is
    // not drawn. The second starts at 44 and still shows.
    table->scrollbar->SetValue(7);
    test.gui.Draw();
    EXPECT_TRUE(controls[0]->HasFlag(GUIControlFlag::Hidden));
    EXPECT_FALSE(controls[1]->HasFlag(GUIControlFlag::Hidden));
    EXPECT_EQ(controls[1]->x, 15);
    EXPECT_EQ(controls[1]->y, 20 + 24);
    EXPECT_EQ(controls[2]->y, 20 + 44);
    EXPECT_EQ(controls[2]->clipRect.y1, 45);

    // Replacing a cell takes its control out of the table.
    table->rows.front()->SetCellText(0, "gone");
    // Three controls and the scrollbar made four children. Setting the same control again must not
    // add it twice, and clearing the rows leaves just the scrollbar.
    EXPECT_EQ(table->children.size(), 3u);
    table->rows.back()->SetCellControl(0, controls[2]);
    EXPECT_EQ(table->children.size(), 3u);
    table->ClearRows();
    EXPECT_EQ(table->children.size(), 1u);
}

TEST(GUITableDraw, ACellControlHidesWhenItsRowLeavesTheViewAndGoesWithItsCell) {
    GuiTestWindow test;
    TableOfControls built(test);
    GUITable* table = built.table;
    const std::vector<GUIControl*>& controls = built.controls;
    for (GUIControl* control : controls)
        EXPECT_TRUE(control->HasFlag(GUIControlFlag::Hidden)) << "hidden until its row is drawn";
    table->scrollbar->SetValue(7);
    test.gui.Draw();
    ASSERT_FALSE(controls[1]->HasFlag(GUIControlFlag::Hidden));
    // At 42 pixels the second row ends at 43, wholly under the header, and the third starts there.
    table->scrollbar->SetValue(14);
    test.gui.Draw();
    EXPECT_TRUE(controls[1]->HasFlag(GUIControlFlag::Hidden));
    EXPECT_FALSE(controls[2]->HasFlag(GUIControlFlag::Hidden));
    EXPECT_EQ(controls[2]->y, 20 + 23);

    // The shown control goes with its cell, and the next frames do not reach for it.
    table->rows.back()->SetCellText(0, "sold");
    test.gui.Draw();
    table->ClearRows();
    test.gui.Draw();
    EXPECT_EQ(table->children.size(), 1u);
}
