/*
 * Turns presses, drags and wheel turns into one scroll value, from which the thumb's place is
 * derived. An arrow press steps once and notes the time; Draw then does the repeating while the
 * arrow is held, so a bar that is not drawn does not repeat. A drag works the other way round,
 * from pointer to value, and release ends both.
 */
#include "gui/GUIScrollbar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/Texture.h"
#include "gui/GUITheme.h"

namespace {
constexpr uint32_t RepeatDelay = 200;
constexpr uint32_t RepeatInterval = 16;
constexpr int MinThumb = 6;
} // namespace

GUIScrollbar::GUIScrollbar() = default;

void GUIScrollbar::Renew() {
    // One default-built bar supplies the values, so they cannot drift from the header's
    // initialisers. A field added to the class must be copied here too, or its old content
    // survives the reuse.
    static const GUIScrollbar fresh;
    ClearFlags(GetFlags());
    SetRect(fresh.x, fresh.y, fresh.requestedWidth, fresh.requestedHeight);
    width = fresh.width;
    height = fresh.height;
    value = fresh.value;
    maximum = fresh.maximum;
    thumbOffset = fresh.thumbOffset;
    pageSize = fresh.pageSize;
    totalSize = fresh.totalSize;
    grabOffset = fresh.grabOffset;
    step = fresh.step;
    draggingThumb = fresh.draggingThumb;
    upHeldSince = fresh.upHeldSince;
    downHeldSince = fresh.downHeldSince;
    lastRepeat = fresh.lastRepeat;
}

// Drops what the mouse was doing; value, range and page stay.
void GUIScrollbar::ForgetOwnInput() {
    draggingThumb = false;
    grabOffset = 0;
    upHeldSince = 0;
    downHeldSince = 0;
    lastRepeat = 0;
}

void GUIScrollbar::SetValue(int v) {
    // The upper limit is applied first so that 0 wins when the maximum is negative, as it is when
    // the content is shorter than the page: maximum -40 gives 0.
    value = std::max(std::min(v, maximum), 0);
    UpdateThumb();
}

void GUIScrollbar::ScrollBy(int delta) {
    // Added in 64 bits, so that a large delta cannot overflow before the clamp.
    int64_t target = int64_t(value) + delta;
    SetValue(int(std::clamp<int64_t>(target, INT32_MIN, INT32_MAX)));
}

void GUIScrollbar::SetMax(int m) {
    maximum = m;
    if (value > m) {
        SetValue(m);
    }
}

void GUIScrollbar::SetPageSize(int visible, int total) {
    // Stores the sizes only; the thumb's offset follows at the next SetValue or UpdateThumb.
    pageSize = visible;
    totalSize = total;
}

int GUIScrollbar::GetThumbLength() const {
    int track = TrackLength();
    // The thumb takes the share of the track that the page has of the total: 100 of 400 on a track
    // of 170 gives 42. The max keeps a total of 0 from dividing by zero.
    double length = std::trunc(double(pageSize) / std::max(totalSize, 1) * track);
    if (length <= MinThumb) {
        return MinThumb;
    }
    return int(std::min<double>(length, track));
}

void GUIScrollbar::UpdateThumb() {
    int room = TrackLength() - GetThumbLength();
    // Without a range (or without room) the thumb rests at the top of the track.
    if (maximum <= 0 || room <= 0) {
        thumbOffset = 0;
        return;
    }
    // With 128 pixels of room and a maximum of 256, value 100 puts the thumb at 50.
    thumbOffset = int(std::trunc(double(room) / maximum * value));
}

void GUIScrollbar::PlaceInsideRightEdge(const GUIControl& owner) {
    SetPosition(owner.x + owner.requestedWidth - 16, owner.y + 1);
    requestedWidth = width = 15;
    requestedHeight = height = owner.requestedHeight - 2;
}

void GUIScrollbar::OnPress(int, int py) {
    int ry = py - y;
    int w = requestedWidth;
    uint32_t now = uint32_t(KWindow::GetTicks());
    // The arrows are squares, so the bar's width serves as their height. A press on the track
    // beside the thumb matches no branch and does nothing.
    if (ry <= w) {
        upHeldSince = now;
        ScrollBy(-step);
    } else if (ry >= requestedHeight - w) {
        downHeldSince = now;
        ScrollBy(step);
    } else if (ry >= w + thumbOffset && ry <= w + thumbOffset + GetThumbLength()) {
        draggingThumb = true;
        // Remembers where in the thumb it was taken, so that the thumb does not jump to the
        // pointer.
        grabOffset = ry - thumbOffset - w;
    }
}

void GUIScrollbar::OnMouseMove(int, int py) {
    if (!draggingThumb) {
        return;
    }
    int room = TrackLength() - GetThumbLength();
    if (room <= 0) {
        SetValue(0);
        return;
    }
    // The value follows the pointer; SetValue then places the thumb from the value.
    int offset = std::clamp(py - grabOffset - y - requestedWidth, 0, room);
    // The inverse of UpdateThumb: offset 50 of 128 with maximum 256 gives value 100.
    SetValue(int(std::trunc(double(maximum) / room * offset)));
}

void GUIScrollbar::OnReleaseInternal(int, int) {
    upHeldSince = 0;
    downHeldSince = 0;
    draggingThumb = false;
}

void GUIScrollbar::Draw() {
    uint32_t now = uint32_t(KWindow::GetTicks());
    // At most one step per Draw and per interval, however late the frame comes. Unsigned
    // subtraction keeps the elapsed time right when the tick counter wraps.
    if (now - lastRepeat >= RepeatInterval) {
        if (upHeldSince != 0 && now - upHeldSince >= RepeatDelay) {
            ScrollBy(-step);
        } else if (downHeldSince != 0 && now - downHeldSince >= RepeatDelay) {
            ScrollBy(step);
        }
        lastRepeat = now;
    }
    int w = requestedWidth;
    int h = requestedHeight;
    if (backgroundSprite > 0) {
        GetGraphics()->FillRect(0x1e000000, x, y, w, h);
    }
    DrawPart(x, y, w, w, upHeldSince != 0, arrowIcons.up);
    DrawPart(x, y + w + thumbOffset, w, GetThumbLength(), false, 0);
    DrawPart(x, y + h - w, w, w, downHeldSince != 0, arrowIcons.down);
}

void GUIScrollbar::DrawPart(int px, int py, int pw, int ph, bool pressed, int icon) {
    KGraphics* graphics = GetGraphics();
    GUITheme* theme = GetTheme();
    // Swapping the two edge colours makes a held arrow look pressed in.
    uint32_t light = pressed ? darkColor : lightColor;
    uint32_t dark = pressed ? lightColor : darkColor;
    if (backgroundSprite > 0) {
        theme->DrawBackground(graphics, px, py, pw, ph, backgroundSprite);
    }
    theme->DrawFrame(graphics, px, py, pw, ph, light, dark, fillColor, GUIFrameKind::ScrollBar, 0);
    if (icon <= 0) {
        return;
    }
    if (Texture* texture = window->GetSpriteStore()->GetTexture(icon)) {
        graphics->DrawSprite(texture, px + pw / 2 - texture->width / 2, py + ph / 2 - texture->height / 2);
    }
}
