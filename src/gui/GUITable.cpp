/*
 * Keeps the rows in a list, reorders them on header clicks and draws them clipped below the
 * header. RowAt and Draw walk the visible rows with the same running offset, so that a press lands
 * on the row drawn there; a change to one walk has to be made in the other. sortTitle names the
 * column the list is ordered by, and adding, restarting or clearing rows empties it. Controls in
 * cells are children of the table: Draw shows those in view and hides them again at the start of
 * the next Draw.
 */
#include "gui/GUITable.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/TextCut.h"
#include "engine/TextFormat.h"
#include "engine/Texture.h"
#include "gui/DefaultFont.h"
#include "gui/GUIScrollbar.h"
#include "gui/GUITableRow.h"
#include "gui/KGUI.h"
#include "gui/StableMergeSort.h"
#include "gui/StringFunctions.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr int HeaderHeight = 25;
constexpr int RowHeight = 20;
constexpr int ScrollUnit = 3;
constexpr int StripWidth = 15;
constexpr uint32_t SortedTitleColour = 0xff005afa;
constexpr uint32_t TitleColour = 0xff969696;
constexpr uint32_t RowHighlight = 0x1effffff;
constexpr uint32_t CellColour = 0xffdcdcdc;

// Lowered, with every "a " and then every "an " taken out (anywhere, not only in front).
std::string SortKey(const std::string& text) {
    // Used for comparing alone; the shown text keeps its words. "An Apple" sorts as "apple", and
    // "Extra Ammo" as "extrammo".
    std::string key = ToLower(text);
    ReplaceAll(key, "a ", "");
    ReplaceAll(key, "an ", "");
    return key;
}

// Byte by byte as signed bytes, so bytes from 0x80 up come before ASCII; a prefix comes first.
bool TextComesBefore(const std::string& a, const std::string& b) {
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        auto ca = static_cast<signed char>(a[i]);
        auto cb = static_cast<signed char>(b[i]);
        if (ca != cb)
            return ca < cb;
    }
    return a.size() < b.size();
}

} // namespace

std::string FormatTableSortValue(double value) {
    std::string text = FormatDecimal2(value);
    if (text.find('.') == std::string::npos)
        text += ".00";
    return text;
}

GUITable::~GUITable() {
    // The list holds raw pointers that the table owns, so its rows have to be deleted here.
    ClearRows();
}

void GUITable::AddColumn(std::string title, int columnWidth) {
    // Columns of width 100 and 50 start at 5 and 105, and the next one at 155. The offset is fixed
    // when the column is added, so changing a width later does not move its neighbours.
    int offset = 5;
    for (const GUITableColumn& column : columns)
        offset += column.width;
    // Measured before the title is moved from.
    int titleWidth = DefaultTextWidth(window, title);
    columns.push_back(GUITableColumn{std::move(title), offset, columnWidth, titleWidth});
}

GUITableRow* GUITable::AddRow() {
    // The new row sits at the end whatever its value, so the next header click has to sort and not
    // merely reverse.
    sortTitle.clear();
    auto* row = new GUITableRow(this);
    rows.push_back(row);
    return row;
}

void GUITable::AdoptCellControl(GUIControl* control) {
    if (control->parent != this)
        AddChild(control, true);
    control->AddFlags(GUIControlFlag::Hidden);
}

void GUITable::DeleteCellControl(GUIControl* control) {
    // Must lose the pointer as well, or the next Draw would set a flag on a deleted control.
    std::erase(shownControls, control);
    RemoveChild(control, true);
}

void GUITable::RestartRows(const std::vector<GUITableRow*>& order) {
    // Replaces pointers and deletes nothing: a row missing from the order leaves the table without
    // being freed.
    rows.assign(order.begin(), order.end());
    sortTitle.clear();
    selectedRow = nullptr;
    alternateRow = nullptr;
}

void GUITable::ClearRows() {
    for (GUITableRow* row : rows) {
        // A cell does not own its control, so controls are removed through the table before the
        // row and its cells go.
        for (auto& [column, cell] : row->cells) {
            if (cell->control != nullptr)
                DeleteCellControl(cell->control);
        }
        delete row;
    }
    rows.clear();
    sortTitle.clear();
    selectedRow = nullptr;
    alternateRow = nullptr;
}

int GUITable::ScrollValue() const {
    return scrollbar != nullptr ? scrollbar->value : 0;
}

int GUITable::VisibleRowCount() const {
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [](const GUITableRow* row) { return row->visible; }));
}

void GUITable::UpdateScrollbar() {
    if (scrollbar == nullptr) {
        scrollbar = new GUIScrollbar;
        AddChild(scrollbar, true);
        scrollbar->fillColor = 0;
        scrollbar->SetStep(ScrollUnit);
    }
    scrollbar->SetRect(x + requestedWidth - StripWidth, y, StripWidth, requestedHeight);
    int page = (requestedHeight - 2) / ScrollUnit;
    // In units of 3 pixels, a row of 20 is 6.67 units, and the extra row makes room for the
    // header. Ten visible rows give 74; in a table 92 high the page is 30, which leaves a maximum
    // of 44.
    float rowsHeight = static_cast<float>(VisibleRowCount() + 1) * 6.6666665f + 1.0f;
    int maximum = static_cast<int>(std::trunc(rowsHeight)) - page;
    scrollbar->SetMax(maximum);
    scrollbar->SetPageSize(page, maximum + page);
    scrollbar->SetValue(scrollbar->value);
}

bool GUITable::RowComesBefore(const GUITableRow* a, const GUITableRow* b, int column) {
    const GUITableCell* ca = a->GetCell(column);
    const GUITableCell* cb = b->GetCell(column);
    if (ca == nullptr || cb == nullptr)
        return false;
    // The first kind of value that either cell has decides: number, then sort value, then icon
    // when both texts are empty, then text. A cell with number 0 therefore sorts before one with
    // number 5, whatever their texts say.
    if (ca->number != 0 || cb->number != 0)
        return ca->number < cb->number;
    if (ca->sortValue != 0 || cb->sortValue != 0)
        return ca->sortValue < cb->sortValue;
    if (ca->text.empty() && cb->text.empty())
        return (ca->icon > 0 || cb->icon > 0) && ca->icon < cb->icon;
    return TextComesBefore(SortKey(ca->text), SortKey(cb->text));
}

void GUITable::SortByColumnAt(int px) {
    // Searched from the right, so the first column starting at or before px is the one hit. A
    // click past the last column counts for the last, and one left of the first does nothing.
    for (int i = static_cast<int>(columns.size()) - 1; i >= 0; --i) {
        if (columns[i].x > px)
            continue;
        // Columns are told apart by title, so titles in one table need to differ. Reversing also
        // flips the order of equal rows.
        if (columns[i].title == sortTitle) {
            descending = !descending;
            rows.reverse();
        } else {
            sortTitle = columns[i].title;
            descending = false;
            int column = i;
            StableMergeSort(rows, [column](const GUITableRow* a, const GUITableRow* b) {
                return RowComesBefore(a, b, column);
            });
        }
        return;
    }
}

GUITableRow* GUITable::RowAt(int px, int py) const {
    if (!children.empty() && px - x > requestedWidth - StripWidth)
        return nullptr;
    if (py < y + HeaderHeight)
        return nullptr;
    int offset = HeaderHeight - ScrollUnit * ScrollValue();
    for (GUITableRow* row : rows) {
        if (!row->visible)
            continue;
        // A row at offset 5 ends at 25 and lies wholly behind the header; from 6 on a part of it
        // shows. Rows outside the view still advance the offset, hidden ones do not.
        if (offset > 5 && offset < requestedHeight && py >= y + offset && py < y + offset + RowHeight)
            return row;
        offset += RowHeight;
    }
    return nullptr;
}

void GUITable::OnPress(int px, int py) {
    // Presses on the scroll-bar strip must neither sort nor select.
    if (!children.empty() && px - x > requestedWidth - StripWidth)
        return;
    if (py < y + HeaderHeight) {
        SortByColumnAt(px - x);
        return;
    }
    GUITableRow* row = RowAt(px, py);
    if (row == nullptr)
        return;
    if (window != nullptr && window->IsKeyDown(SDLK_LCTRL))
        alternateRow = row;
    else
        selectedRow = row;
}

void GUITable::OnScroll(int delta) {
    if (scrollbar != nullptr)
        scrollbar->ScrollBy(delta * 15);
}

void GUITable::DrawCell(const GUITableCell& cell, const GUITableColumn& column, int rowY) {
    KGraphics* graphics = GetGraphics();
    int cellX = x + column.x;
    Color paint = Color::FromValue(CellColour);
    // The first kind present wins: icon, text, number, control, then the sort value, even when
    // that is 0. A cell with both text and a control thus never shows the control, and an icon
    // whose texture is missing leaves the cell blank.
    if (cell.icon >= 0) {
        if (Texture* texture = window->GetSpriteStore()->GetTexture(cell.icon)) {
            int side = cell.iconSize != 0 ? cell.iconSize : 20;
            // Lines the icon's right edge up at 20 pixels: size 16 starts 4 pixels in, size 32
            // starts 12 pixels to the left.
            graphics->DrawSprite(texture, cellX + 20 - side, rowY, side, side);
        }
    } else if (!cell.text.empty()) {
        std::string shown = CutText(window ? window->GetDefaultFont() : nullptr, cell.text, column.width - 20,
                                    1, Ellipsis::Appended);
        graphics->DrawText(shown, cellX, rowY + 2, &paint, true, nullptr);
    } else if (cell.number != 0) {
        graphics->DrawText(std::to_string(cell.number), cellX, rowY + 2, &paint, true, nullptr);
    } else if (cell.control != nullptr) {
        const Area rows = RowsArea();
        // The control needs a clip of its own, because Draw resets the shared one when it ends.
        cell.control->SetClipRect(rows.x1, rows.y1, rows.x2, rows.y2);
        cell.control->ClearFlags(GUIControlFlag::Hidden);
        cell.control->SetPosition(cellX, rowY);
        shownControls.push_back(cell.control);
    } else {
        graphics->DrawText(FormatTableSortValue(cell.sortValue), cellX, rowY + 2, &paint, true, nullptr);
    }
}

GUITable::Area GUITable::RowsArea() const {
    // The 16 pixels are the 15 of the strip and the dark line beside it.
    return {static_cast<float>(x), static_cast<float>(y + HeaderHeight), static_cast<float>(x + requestedWidth - 16),
            static_cast<float>(y + requestedHeight)};
}

void GUITable::Draw() {
    KGUI* gui = window->GetGUI();
    int mouseX = static_cast<int>(gui->mouseX);
    int mouseY = static_cast<int>(gui->mouseY);
    KGraphics* graphics = GetGraphics();
    if (!children.empty())
        graphics->FillRect(darkColor, x + requestedWidth - 16, y, 1, requestedHeight);

    for (GUITableColumn& column : columns) {
        // Without the empty check, an untitled column would pass for the sorted one in an unsorted
        // table.
        bool sorted = !sortTitle.empty() && sortTitle == column.title;
        // A column added before the table had a window could not measure its title.
        if (column.titleWidth == 0)
            column.titleWidth = DefaultTextWidth(window, column.title);
        Color paint = Color::FromValue(sorted ? SortedTitleColour : TitleColour);
        graphics->DrawText(column.title, x + column.x, y + 5, &paint, true, nullptr);
        if (sorted) {
            int arrow = descending ? arrowIcons.down : arrowIcons.up;
            if (Texture* texture = window->GetSpriteStore()->GetTexture(arrow))
                graphics->DrawSprite(texture, x + column.x + column.titleWidth, y + 10);
        }
    }

    const Area area = RowsArea();
    graphics->SetClip(area.x1, area.y1, area.x2, area.y2);
    int offset = HeaderHeight - ScrollUnit * ScrollValue();
    // A control hides until its row is drawn in view.
    for (GUIControl* control : shownControls)
        control->AddFlags(GUIControlFlag::Hidden);
    // DrawCell fills the list again for the rows in view.
    shownControls.clear();
    for (GUITableRow* row : rows) {
        if (!row->visible)
            continue;
        if (offset > 5 && offset < requestedHeight) {
            int rowY = y + offset;
            bool hovered = mouseX >= x && mouseX <= x + requestedWidth - StripWidth && mouseY >= rowY &&
                           mouseY < rowY + RowHeight;
            if (row == selectedRow || hovered)
                graphics->FillRect(RowHighlight, x, rowY, requestedWidth, RowHeight);
            for (size_t column = 0; column < columns.size(); ++column) {
                if (GUITableCell* cell = row->GetCell(static_cast<int>(column)))
                    DrawCell(*cell, columns[column], rowY);
            }
        }
        offset += RowHeight;
    }
    graphics->ResetClip();
}
