// The edges the player drags to resize the game screen's parts: the chat panel's top edge and
// the inner edges of the two side columns, with the resize cursors over them (and over the
// action bar's inner edge); and where the
// map view begins.
#include "gamescreen/GameScreen.h"

#include "engine/KWindow.h"
#include "engine/SystemCursor.h"
#include "gui/GUIControl.h"
#include "gui/KGUI.h"
#include "panels/Actionbox.h"
#include "panels/SideColumn.h"
#include "panels/SideWindow.h"
#include "world/Map.h"

#include <algorithm>

namespace {

// The grab band along the chat panel's top edge and the columns' inner edges.
constexpr int ChatEdgeBand = 6;
constexpr int ColumnEdgeBand = 5;

// A docked side window's frame lies along its column's inner edge, so a press there may still
// grab an edge; any other window over an edge band keeps the press for itself.
bool IsDockedSideWindow(const GUIControl* control, const SideColumn& left, const SideColumn& right) {
    for (const SideColumn* column : {&left, &right})
        for (const SideWindow* window : column->GetWindows())
            if (window->ShownDialog() == control)
                return true;
    return false;
}

} // namespace

int GameScreen::GetMapViewX() const {
    return map ? map->GetMapLeft() : 0;
}

bool GameScreen::HitTest(int x, int y, bool dragging, bool press) {
    int w = window->GetWidth();
    int h = window->GetHeight();
    int l = leftColumn->GetWidth();
    int r = rightColumn->GetWidth();
    int c = chatPanelHeight;
    if (!press && (chatEdgeGrab > 0 || leftColumn->dragging || rightColumn->dragging)) {
        if (chatEdgeGrab > 0)
            chatPanelHeight = ClampChatPanelHeight(h - y + chatEdgeGrab - 1, h);
        else if (leftColumn->dragging)
            leftColumn->SetWidth(std::clamp(x, SideColumn::MinWidth, SideColumn::MaxWidth), w);
        else
            rightColumn->SetWidth(std::clamp(w - x, SideColumn::MinWidth, SideColumn::MaxWidth), w);
        UpdateLayout();
        return false;
    }
    // A press comes here only when its record says no menu took it: a menu open by now came later.
    if (dragging || (!press && gui->openMenu))
        return false;
    GUIControl* under = gui->ControlAt(static_cast<float>(x), static_cast<float>(y));
    bool dockedFrame = under &&
                       (under->HasFlag(GUIControlFlag::ResizableWidth) ||
                        under->HasFlag(GUIControlFlag::ResizableHeight)) &&
                       IsDockedSideWindow(under, *leftColumn, *rightColumn);
    if (under && under != gui->root && !dockedFrame) {
        if (!press && !leftButtonHeld && cursorChanged) {
            window->SetSystemCursor(SystemCursorArrow);
            cursorChanged = false;
        }
        return false;
    }
    if (x >= l && x <= w - r && y >= h - c && y <= h - c + ChatEdgeBand) {
        if (press) {
            chatEdgeGrab = y - (h - c) + 1;
            return true;
        }
        if (!leftButtonHeld) {
            cursorChanged = true;
            window->SetSystemCursor(SystemCursorSizeNorthSouth);
        }
        return false;
    }
    auto edge = [&](SideColumn& column) {
        if (press) {
            column.dragging = true;
        } else if (!leftButtonHeld) {
            cursorChanged = true;
            window->SetSystemCursor(SystemCursorSizeWestEast);
        }
        return false;
    };
    if (l > 0 && x >= l - ColumnEdgeBand && x < l)
        return edge(*leftColumn);
    if (r > 0 && x >= w - r && x < w - r + ColumnEdgeBand)
        return edge(*rightColumn);
    if (!press && actionbox->OnResizeGrip(x, y)) {
        cursorChanged = true;
        int side = actionbox->GetSide();
        bool horizontal = side == ActionboxLayout::Top || side == ActionboxLayout::Bottom;
        window->SetSystemCursor(horizontal ? SystemCursorSizeNorthSouth : SystemCursorSizeWestEast);
        return false;
    }
    if (!press && !leftButtonHeld && cursorChanged) {
        window->SetSystemCursor(SystemCursorArrow);
        cursorChanged = false;
    }
    return false;
}
