/*
 * Keeps the windows of one side strip in a borrowed list and lays them out from the dialogs' own
 * positions. Collect fills and sorts the list, Stack closes the gaps in that order, and SpillOver
 * shifts or minimises what does not fit. SpillOver leaves the lists alone and only moves dialogs,
 * so a moved window changes column at the next Collect. Draw runs Stack itself, because the panel
 * starts where the stack ends.
 */
#include "panels/SideColumn.h"

#include "engine/KGraphics.h"
#include "gui/GUIControl.h"
#include "gui/GUIDialog.h"
#include "gui/GUITheme.h"
#include "gui/KGUI.h"
#include "panels/SideWindow.h"

#include <algorithm>

namespace {

constexpr uint32_t PanelFrameFlags = 0x800;
constexpr uint32_t BehindWindows = 0xff000000;

} // namespace

int SideColumn::SetWidth(int value, int screenWidth) {
    if (!left || value > 0)
        value = std::clamp(value, MinWidth, MaxWidth);
    else
        value = 0;
    // The limit is applied after the clamp and so overrides MinWidth: a screen 500 wide gives 150,
    // less than 165.
    int limit = (screenWidth - ViewReserve) / 2;
    width = std::min(value, limit);
    // A hidden column is collected no more: the windows it held are docked in it no longer.
    if (width == 0)
        windows.clear();
    return limit;
}

void SideColumn::Collect(const std::list<std::unique_ptr<SideWindow>>& all, KGUI& gui, int screenWidth,
                         bool takeLeftEdge) {
    windows.clear();
    GUIDialog* dragged = nullptr;
    for (const std::unique_ptr<SideWindow>& window : all) {
        GUIDialog* dialog = window->GetDialog();
        if (!dialog)
            continue;
        // Overlapping the strip is enough: in a left column 165 wide, a dialog at x 164 belongs
        // and one at 165 does not.
        bool inStrip = left ? dialog->x < width : dialog->x + dialog->requestedWidth > screenWidth - width;
        if (!inStrip && !(takeLeftEdge && dialog->x == 0 && !dialog->dragging))
            continue;
        windows.push_back(window.get());
        if (dialog->dragging)
            dragged = dialog;
    }
    if (dragged)
        gui.root->BringToFront(dragged);
    // A dragged window is compared by its top against the others' middles, so it passes one as
    // soon as its top crosses that one's middle; the rest keep their order by their tops.
    std::stable_sort(windows.begin(), windows.end(), [](const SideWindow* a, const SideWindow* b) {
        const GUIDialog* da = a->GetDialog();
        const GUIDialog* db = b->GetDialog();
        // With a window at y 0 and 90 high, a dragged one at y 50 sorts after it (middle 45), and
        // at y 44 before it.
        int aValue = da->y;
        int bValue = db->y;
        if (da->dragging)
            bValue = db->y + db->requestedHeight / 2;
        if (db->dragging)
            aValue = da->y + da->requestedHeight / 2;
        return aValue < bValue;
    });
}

int SideColumn::Stack(int screenWidth) {
    int x = StripX(screenWidth);
    int total = 0;
    for (SideWindow* window : windows) {
        GUIDialog* dialog = window->GetDialog();
        if (!dialog)
            continue;
        if (dialog->requestedWidth != width)
            dialog->SetSize(width, dialog->requestedHeight);
        if (dialog->x != x)
            dialog->MoveBy(x - dialog->x, 0);
        if (!dialog->HasFlag(GUIControlFlag::Hidden))
            total += dialog->requestedHeight;
        // The total already includes this window, so its height comes off again: after one of 90,
        // a window of 60 makes 150 and lands at y 90. A dragged window is counted too, which
        // leaves its place open.
        if (!dialog->dragging)
            dialog->MoveBy(0, total - dialog->requestedHeight - dialog->y);
    }
    return total;
}

bool SideColumn::SpillOver(SideColumn* other, int screenWidth, int screenHeight) {
    for (const SideWindow* window : windows)
        if (window->GetDialog()->dragging)
            return false;
    int otherTotal = other ? other->StackedHeight() : 0;
    bool changed = false;
    int total = 0;
    for (SideWindow* window : windows) {
        GUIDialog* dialog = window->GetDialog();
        if (dialog->HasFlag(GUIControlFlag::Hidden))
            continue;
        int top = total;
        // Minimising is tried only when the other column cannot take the full height. At screen
        // height 600, a window of 90 at top 550 is minimised if the other column already holds
        // 580.
        if (top > 0 && top + dialog->requestedHeight > screenHeight && !window->IsMinimized() &&
            (!other || otherTotal + dialog->requestedHeight > screenHeight) && window->CanMinimize()) {
            window->ToggleMinimized();
            changed = true;
        }
        // Read again, since minimising may just have changed it.
        int height = dialog->requestedHeight;
        if (top > 0 && top + height > screenHeight && other && otherTotal + height <= screenHeight) {
            dialog->MoveBy(other->StripX(screenWidth) - dialog->x, otherTotal - dialog->y);
            otherTotal += height;
            changed = true;
            // Skips adding the height, so the next window is measured from the same top.
            continue;
        }
        total += height;
    }
    return changed;
}

int SideColumn::StackedHeight() const {
    int total = 0;
    for (const SideWindow* window : windows)
        if (const GUIDialog* dialog = window->GetDialog(); dialog && !dialog->HasFlag(GUIControlFlag::Hidden))
            total += dialog->requestedHeight;
    return total;
}

void SideColumn::Draw(KGraphics& graphics, const KGUI& gui, int screenWidth, int screenHeight, int skin) {
    if (width <= 0)
        return;
    int total = Stack(screenWidth);
    int x = StripX(screenWidth);
    graphics.FillRect(BehindWindows, x, 0, width, total);
    if (!gui.theme)
        return;
    GUIStyle style = gui.root ? gui.root->GetStyle() : GUIStyle{};
    gui.theme->DrawBackground(&graphics, x, total, width, screenHeight - total, skin);
    gui.theme->DrawFrame(&graphics, x, total, width, screenHeight - total, style.lightColor, style.darkColor,
                         0, PanelFrameFlags, 0);
}

void SideColumn::MoveTo(int rightX) {
    for (SideWindow* window : windows)
        if (GUIDialog* dialog = window->GetDialog())
            dialog->MoveBy(rightX - width - dialog->x, 0);
}

void SideColumn::Forget(const SideWindow* window) {
    // Compares pointers only and keeps the order of the remaining windows.
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}
