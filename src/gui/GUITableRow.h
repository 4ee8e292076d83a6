#pragma once
#include "gui/GUITableCell.h"

#include <map>
#include <memory>
#include <string>

class GUIControl;
class GUITable;

// One row of a table; owns its cells, keyed by column index. A row that is not visible takes
// no space, is not drawn and cannot be pressed.
class GUITableRow {
public:
    explicit GUITableRow(GUITable* owner);

    void SetCellText(int column, std::string text);
    void SetCellNumber(int column, int number);
    // The text is shown, the value sorts.
    void SetCellSorted(int column, double value, std::string text);
    // The number sorts.
    void SetCellIcon(int column, int sprite, int size, int number);
    // The control becomes a child of the table, which places it from then on.
    void SetCellControl(int column, GUIControl* control);
    void SetVisible(bool on);
    // Null when the row has no cell in that column.
    GUITableCell* GetCell(int column) const;

    GUITable* table;
    std::map<int, std::unique_ptr<GUITableCell>> cells;
    bool visible = true;

private:
    GUITableCell& NewCell(int column);
};
