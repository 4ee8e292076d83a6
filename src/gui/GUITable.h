#pragma once
#include "gui/GUIControl.h"

#include <list>
#include <string>
#include <vector>

class GUIScrollbar;
class GUITableRow;
struct GUITableCell;

struct GUITableColumn {
    std::string title;
    // Offset from the table's left edge.
    int x = 0;
    int width = 0;
    // The title's width in the default font.
    int titleWidth = 0;
};

// A cell's sort value as the table shows it: two decimals, the integer digits grouped in threes
// by spaces (1234567.891 gives "1 234 567.89", 999 gives "999.00").
std::string FormatTableSortValue(double value);

// Rows of cells under titled columns. A click on a column title sorts the rows by it (again:
// reversed); a click on a row selects it (with the left Ctrl key held: the alternate row).
// Rows are 20 pixels high below a 25-pixel header; the scroll bar counts units of 3 pixels.
class GUITable : public GUIControl {
public:
    GUITable() = default;
    ~GUITable() override;

    void AddColumn(std::string title, int columnWidth);
    // Appends a visible row without cells; the table counts as unsorted again.
    GUITableRow* AddRow();
    void ClearRows();
    // The table's own rows in this order, as emptying it and adding them anew leaves it: unsorted,
    // none selected, the scroll bar where it was until the owner lays it out again.
    void RestartRows(const std::vector<GUITableRow*>& order);
    // Owners call it after filling the table.
    void UpdateScrollbar();
    // Null on the scroll-bar strip, in the header and where no row is.
    GUITableRow* RowAt(int px, int py) const;
    // px relative to the table's left edge; acts like a click on the header there.
    void SortByColumnAt(int px);
    // Whether row a comes before row b when sorting by the column. Rows without a cell there
    // compare false both ways, so this is no strict weak ordering; the merge sort copes.
    static bool RowComesBefore(const GUITableRow* a, const GUITableRow* b, int column);
    // A cell's control joins the table hidden: it shows where its row is drawn in view.
    void AdoptCellControl(GUIControl* control);
    // Removes and deletes a cell's control.
    void DeleteCellControl(GUIControl* control);

    void Draw() override;
    void OnPress(int x, int y) override;
    void OnScroll(int delta) override;

    GUITableRow* alternateRow = nullptr;
    std::vector<GUITableColumn> columns;
    std::list<GUITableRow*> rows;
    std::string sortTitle;
    bool descending = true;
    GUITableRow* selectedRow = nullptr;
    GUIScrollbar* scrollbar = nullptr;

private:
    int ScrollValue() const;
    int VisibleRowCount() const;
    void DrawCell(const GUITableCell& cell, const GUITableColumn& column, int rowY);
    // Where rows show: below the header, left of the scroll bar.
    struct Area {
        float x1, y1, x2, y2;
    };
    Area RowsArea() const;

    // The controls shown by the last Draw: only they need hiding again, however many rows
    // there are.
    std::vector<GUIControl*> shownControls;
};
