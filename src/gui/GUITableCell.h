#pragma once
#include <string>

class GUIControl;

// One cell of a table row: what it shows and what it sorts by.
struct GUITableCell {
    std::string text;
    // Sprite id; -1 none.
    int icon = -1;
    int number = 0;
    // 0 means 20.
    int iconSize = 0;
    double sortValue = 0;
    // A child of the table, placed in the cell by the table.
    GUIControl* control = nullptr;
    GUIControl* table = nullptr;
};
