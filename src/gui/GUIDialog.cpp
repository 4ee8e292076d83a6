/*
 * Paints a window's background and title bar, and turns pointer events into raising, moving and
 * resizing it. A press records the grab point and settles on a resize or a drag; later moves act
 * on that choice until the release ends it. Positions are absolute, so the children are shifted
 * along whenever the top left corner moves. Closing only marks the dialog and leaves its removal
 * to a task queued on the window.
 */
#include "gui/GUIDialog.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SystemCursor.h"
#include "gui/DefaultFont.h"
#include "gui/GUITheme.h"
#include "gui/KGUI.h"

#include <algorithm>

namespace {
// Bits, so that a corner is two edges at once: right and bottom make 2 | 8 = 10.
constexpr int32_t EdgeLeft = 1;
constexpr int32_t EdgeRight = 2;
constexpr int32_t EdgeTop = 4;
constexpr int32_t EdgeBottom = 8;
constexpr int EdgeGrip = 8;
constexpr int TitleBottom = 18;

constexpr uint32_t TitleShade = 0x23000000;
constexpr uint32_t TitleText = 0xffdcdcdc;

// Unlike std::clamp, this stays defined when `low` exceeds `high`, as when the window has less
// room than the minimum size: a value above `high` gives `high`, any other gives `low`.
int Clamp(int value, int low, int high) {
    return value > high ? high : std::max(value, low);
}
} // namespace

GUIDialog::GUIDialog() = default;

// The requested size overrides whatever the base class measured, so content never resizes a
// dialog.
void GUIDialog::Measure() {
    GUIControl::Measure();
    width = requestedWidth;
    height = requestedHeight;
}

void GUIDialog::Draw() {
    GUIControl::Draw();
    KGraphics* graphics = GetGraphics();
    if (dialogBackgroundSprite != 0) {
        graphics->DrawTiledSprite(dialogBackgroundSprite, x, y, requestedWidth, requestedHeight);
    } else if (backgroundImage == nullptr) {
        // A nine-patch background is the dialog's whole look; the theme would paint over it.
        DrawThemedFrame(GUIFrameKind::Dialog, 0);
    }
    if (title.empty()) {
        return;
    }
    graphics->FillRect(darkColor, x, y + 18, requestedWidth, 1);
    // The light line lies in row 19, counted from 0, so the dialog needs at least 20 rows to hold
    // it.
    if (requestedHeight > 19) {
        graphics->FillRect(lightColor, x + 2, y + 19, requestedWidth - 4, 1);
    }
    graphics->FillRect(TitleShade, x + 2, y + 2, requestedWidth - 4, 16);
    if (ownerDrawsTitle) {
        return;
    }
    int titleWidth = DefaultTextWidth(window, title);
    Color colour = Color::FromValue(TitleText);
    // Centred by halves: in a dialog 200 wide, a title 60 wide starts at x + 100 - 30 = x + 70.
    graphics->DrawText(title, x + requestedWidth / 2 - titleWidth / 2, y + 2, &colour, true, nullptr);
}

// Takes a point relative to the dialog's corner. At 200 by 100 with both flags set, (195, 95) lies
// past 192 and 92 and gives right and bottom. Left is tested before right, so it wins where a
// narrow dialog's grips overlap.
int32_t GUIDialog::EdgeAt(int rx, int ry) const {
    int32_t edges = 0;
    if (HasFlag(GUIControlFlag::ResizableWidth)) {
        if (rx < EdgeGrip) {
            edges = EdgeLeft;
        } else if (rx > width - EdgeGrip) {
            edges = EdgeRight;
        }
    }
    if (HasFlag(GUIControlFlag::ResizableHeight) && ry >= EdgeGrip && ry > height - EdgeGrip) {
        edges |= EdgeBottom;
    }
    return edges;
}

void GUIDialog::OnPress(int px, int py) {
    if (HasFlag(GUIControlFlag::Hidden)) {
        return;
    }
    if (ContainsWithEdges(px, py) && parent != nullptr) {
        parent->BringToFront(this);
    }
    const int rx = px - x;
    const int ry = py - y;
    grabX = static_cast<float>(rx);
    grabY = static_cast<float>(ry);
    resizeEdges = EdgeAt(rx, ry);
    // A resize takes precedence over a drag, as the grips also run along the title bar.
    if (resizeEdges != 0) {
        SetEdgeCursor(resizeEdges);
        return;
    }
    // Without a title the whole height serves as the handle, unless `dragArea`, relative to the
    // dialog's corner, narrows it.
    const bool inTitle = title.empty() || ry <= TitleBottom;
    const bool inDragArea =
        !dragArea || (rx >= dragArea->x1 && rx <= dragArea->x2 && ry >= dragArea->y1 && ry <= dragArea->y2);
    if (inTitle && inDragArea) {
        dragging = true;
    }
}

void GUIDialog::OnMouseMove(int px, int py) {
    if (HasFlag(GUIControlFlag::Hidden)) {
        return;
    }
    if (dragging) {
        if (window == nullptr) {
            return;
        }
        // The outer max comes last, so a dialog larger than the window is pinned to 0. With a
        // window 800 wide, a dialog 300 wide and a grab at 20, a pointer at 700 gives min(680,
        // 500) = 500.
        int nx = std::max(std::min(px - static_cast<int>(grabX), window->GetWidth() - requestedWidth), 0);
        int ny = std::max(std::min(py - static_cast<int>(grabY), window->GetHeight() - requestedHeight), 0);
        MoveBy(nx - x, ny - y);
    } else if (resizeEdges != 0) {
        ResizeTo(px, py);
    } else if (ContainsWithEdges(px, py) && EdgeAt(px - x, py - y) != 0) {
        SetEdgeCursor(EdgeAt(px - x, py - y));
    } else if (cursorChanged) {
        if (window != nullptr) {
            window->SetSystemCursor(SystemCursorArrow);
        }
        cursorChanged = false;
    }
}

void GUIDialog::OnReleaseInternal(int px, int py) {
    dragging = false;
    resizeEdges = 0;
    // After a release elsewhere `cursorChanged` stays set, which lets a later mouse move restore
    // the arrow.
    if (!HasFlag(GUIControlFlag::Hidden) && Contains(px, py) && window != nullptr) {
        window->SetSystemCursor(SystemCursorArrow);
        cursorChanged = false;
    }
}

void GUIDialog::ForgetOwnInput() {
    dragging = false;
    resizeEdges = 0;
    grabX = 0;
    grabY = 0;
    // The resize cursor it showed goes with the resize.
    if (cursorChanged && window != nullptr)
        window->SetSystemCursor(SystemCursorArrow);
    cursorChanged = false;
}

void GUIDialog::ResizeTo(int mx, int my) {
    SetEdgeCursor(resizeEdges);
    if (window == nullptr) {
        return;
    }
    const int lowWidth = static_cast<int>(minWidth);
    const int highWidth = static_cast<int>(maxWidth);
    const int lowHeight = static_cast<int>(minHeight);
    const int highHeight = static_cast<int>(maxHeight);
    int nx = x;
    int ny = y;
    int nw = requestedWidth;
    int nh = requestedHeight;
    if (HasFlag(GUIControlFlag::ResizableWidth)) {
        if ((resizeEdges & EdgeLeft) != 0) {
            const int right = x + requestedWidth;
            // The right edge stays fixed while the left one follows the pointer. With x 100, width
            // 300 and limits 200 to 350, a pointer at 20 is held at 50, and the width becomes 400
            // - 50 = 350.
            nx = Clamp(mx, std::max(0, right - highWidth), right - lowWidth);
            nw = right - nx;
        }
        if ((resizeEdges & EdgeRight) != 0) {
            nw = Clamp(mx - x, lowWidth, std::min(highWidth, window->GetWidth() - x));
        }
    }
    if (HasFlag(GUIControlFlag::ResizableHeight)) {
        if ((resizeEdges & EdgeTop) != 0) {
            const int bottom = y + requestedHeight;
            ny = Clamp(my, std::max(0, bottom - highHeight), bottom - lowHeight);
            nh = bottom - ny;
        }
        if ((resizeEdges & EdgeBottom) != 0) {
            nh = Clamp(my - y, lowHeight, std::min(highHeight, window->GetHeight() - y));
        }
    }
    // Must run before x and y are overwritten, as the shift is the difference between the new and
    // old corner.
    if (nx != x || ny != y) {
        for (GUIControl* child : children) {
            child->MoveBy(nx - x, ny - y);
        }
    }
    x = nx;
    y = ny;
    // Drawing uses the requested size and hit tests the actual one; setting both keeps them in
    // step without a new measure.
    requestedWidth = width = nw;
    requestedHeight = height = nh;
}

void GUIDialog::SetEdgeCursor(int32_t edges) {
    const bool left = (edges & EdgeLeft) != 0;
    const bool right = (edges & EdgeRight) != 0;
    const bool top = (edges & EdgeTop) != 0;
    const bool bottom = (edges & EdgeBottom) != 0;
    int cursor = SystemCursorArrow;
    // Corners are tested first, since a corner would also pass the single-side tests below.
    if ((bottom && right) || (top && left)) {
        cursor = SystemCursorSizeFallingDiagonal;
    } else if ((bottom && left) || (top && right)) {
        cursor = SystemCursorSizeRisingDiagonal;
    } else if (left || right) {
        cursor = SystemCursorSizeWestEast;
    } else if (top || bottom) {
        cursor = SystemCursorSizeNorthSouth;
    }
    cursorChanged = cursor != SystemCursorArrow;
    if (window != nullptr) {
        window->SetSystemCursor(cursor);
    }
}

void GUIDialog::SetTitle(std::string text) {
    title = std::move(text);
}

// Limits apply from the next resize, cut to whole pixels there; the present size is left alone.
void GUIDialog::SetSizeLimits(float lowWidth, float highWidth, float lowHeight, float highHeight) {
    minWidth = lowWidth;
    maxWidth = highWidth;
    minHeight = lowHeight;
    maxHeight = highHeight;
}

void GUIDialog::CenterOnScreen() {
    if (window == nullptr) {
        return;
    }
    MoveBy(static_cast<int>(window->GetWidth() / 2 - requestedWidth * 0.5f),
           static_cast<int>(window->GetHeight() / 2 - requestedHeight * 0.5f));
}

void GUIDialog::Close() {
    if (window == nullptr) {
        return;
    }
    closed = true;
    KWindow* owner = window;
    // Tells the queued task whether the dialog still exists; it has to be checked before `closed`,
    // which is read through `this`.
    std::weak_ptr<char> alive = lifetime;
    owner->RunLater([owner, alive, this] {
        // Taken back from closing meanwhile (KGUI::CancelRemoval), it stays.
        if (!alive.expired() && closed) {
            owner->GetGUI()->RemoveControl(this, true);
        }
    });
}
