/*
 * Keeps menu rows and uses the same row geometry for drawing and for hit tests. Mouse moves only
 * store the pointer, which the next Draw turns into a highlight; a release finds its row afresh
 * from its own coordinates and runs that row's action, or the menu-wide callback when the row has
 * none.
 */
#include "gui/GUIMenu.h"

#include "engine/Color.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/TextCut.h"
#include "gui/GUITheme.h"

namespace {
constexpr int RowHeight = 20;
constexpr int RowsTop = 3;
constexpr int SideStrip = 4;
constexpr uint32_t HoverBar = 0x60808080;
} // namespace

void GUIMenu::AddItem(int itemId, std::string text, bool enabled, Texture* itemIcon,
                      std::function<void(int)> itemAction) {
    items.push_back({itemId, !enabled, std::move(text), itemIcon, std::move(itemAction)});
}

int GUIMenu::GetItemCount() const {
    return static_cast<int>(items.size());
}

// Row i spans (y + 3 + 20 i, y + 23 + 20 i]: its top line belongs to the row above.
bool GUIMenu::RowContains(int row, int py) const {
    int top = y + RowsTop + RowHeight * row;
    return py > top && py <= top + RowHeight;
}

bool GUIMenu::InsideColumn(int rx) const {
    return rx >= SideStrip && rx <= requestedWidth - SideStrip;
}

void GUIMenu::Layout() {
    // A menu reaching the window's bottom opens upwards instead: y 500 and height 120 in a
    // 600-pixel window become y 380.
    if (window != nullptr && y + height >= window->GetHeight()) {
        y -= height;
    }
}

void GUIMenu::OnMouseMove(int mouseX, int mouseY) {
    // Stored relative to the menu for InsideColumn, while the vertical position stays absolute as
    // RowContains expects.
    mouseOffsetX = mouseX - x;
    lastMouseY = mouseY;
}

void GUIMenu::OnReleaseInternal(int releaseX, int releaseY) {
    const int rx = releaseX - x;
    for (int row = 0; row < GetItemCount(); ++row) {
        const GUIMenuItem& item = items[row];
        if (item.id <= 0 || item.disabled || !InsideColumn(rx) || !RowContains(row, releaseY)) {
            continue;
        }
        // Taken out of the row before the call, since the row may be gone once the handler runs.
        const int chosen = item.id;
        if (item.action) {
            // A copy: the action may replace this menu, and with it the row.
            auto action = item.action;
            action(chosen);
        } else if (menuCallback != nullptr) {
            menuCallback(chosen, menuContext);
        }
        // Leaves at once: the handler may have changed the rows, so the loop must not read them
        // again.
        return;
    }
}

std::string GUIMenu::FitLabel(const std::string& text, int room) const {
    KFont* font = window->GetDefaultFont();
    if (font == nullptr) {
        return text;
    }
    return CutText(font, text, room, 0, Ellipsis::Appended);
}

void GUIMenu::Draw() {
    if (items.empty()) {
        return;
    }
    KGraphics* graphics = GetGraphics();
    DrawThemedFrame(GUIFrameKind::Menu, 0);

    Color colour = Color::FromValue(textColor);
    for (int row = 0; row < GetItemCount(); ++row) {
        const GUIMenuItem& item = items[row];
        const int tx = x + 10;
        const int ty = y + 5 + RowHeight * row;
        if (item.id <= 0) {
            graphics->FillRect(darkColor, tx, ty + 8, requestedWidth - 20, 1);
            graphics->FillRect(lightColor, tx, ty + 9, requestedWidth - 20, 1);
            continue;
        }
        if (InsideColumn(mouseOffsetX) && RowContains(row, lastMouseY)) {
            graphics->FillRect(HoverBar, x + 4, ty - 1, requestedWidth - 8, 19);
        }
        // An icon moves the label 20 pixels right and costs it the same room: a menu 200 wide
        // leaves 170 without an icon, 150 with one.
        const int room = requestedWidth - (item.icon != nullptr ? 50 : 30);
        graphics->DrawText(FitLabel(item.label, room), item.icon != nullptr ? tx + 20 : tx, ty, &colour, true,
                           nullptr);
        if (item.icon != nullptr) {
            graphics->DrawSprite(item.icon, tx, ty, 16, 16);
        }
    }
}
