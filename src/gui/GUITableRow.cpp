/*
 * Fills the cells of one table row: each setter replaces the whole cell through NewCell, so
 * earlier values in that column are dropped and not merged, and controls are handed to the table
 * to add and delete.
 */
#include "gui/GUITableRow.h"

#include "gui/GUITable.h"

GUITableRow::GUITableRow(GUITable* owner) : table(owner) {}

GUITableCell& GUITableRow::NewCell(int column) {
    // Indexing creates an empty slot for a new column, hence the null check that follows.
    auto& slot = cells[column];
    // A replaced cell's control would otherwise stay in the table, shown where it was last put.
    if (slot != nullptr && slot->control != nullptr)
        table->DeleteCellControl(slot->control);
    slot = std::make_unique<GUITableCell>();
    slot->table = table;
    return *slot;
}

void GUITableRow::SetCellText(int column, std::string text) {
    NewCell(column).text = std::move(text);
}

void GUITableRow::SetCellNumber(int column, int number) {
    NewCell(column).number = number;
}

void GUITableRow::SetCellSorted(int column, double value, std::string text) {
    GUITableCell& cell = NewCell(column);
    cell.sortValue = value;
    cell.text = std::move(text);
}

void GUITableRow::SetCellIcon(int column, int sprite, int size, int number) {
    GUITableCell& cell = NewCell(column);
    cell.icon = sprite;
    cell.iconSize = size;
    cell.number = number;
}

void GUITableRow::SetCellControl(int column, GUIControl* control) {
    // The same control set again stays where it is.
    auto found = cells.find(column);
    // Detached first, or NewCell would delete the very control that is being set.
    if (found != cells.end() && found->second->control == control)
        found->second->control = nullptr;
    NewCell(column).control = control;
    table->AdoptCellControl(control);
}

void GUITableRow::SetVisible(bool on) {
    // The scroll range counts visible rows, so the table needs UpdateScrollbar afterwards.
    visible = on;
}

GUITableCell* GUITableRow::GetCell(int column) const {
    auto found = cells.find(column);
    return found != cells.end() ? found->second.get() : nullptr;
}
