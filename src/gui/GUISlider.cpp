/*
 * Turns presses and drags along a track into an integer. OnPress starts a drag and at once passes
 * the point to OnMouseMove, which sets the value until OnReleaseInternal ends the drag. SetRange
 * leaves the stored value alone, so GetValue limits it when read, while Draw shows it as stored.
 */
#include "gui/GUISlider.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/DefaultFont.h"
#include "gui/GUITheme.h"
#include "gui/KGUI.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr uint32_t LeftShade = 0x50000000;
constexpr uint32_t ThumbFill = 0x1e000000;
} // namespace

void GUISlider::SetRange(int newMinimum, int newMaximum) {
    minimum = newMinimum;
    maximum = newMaximum;
}

void GUISlider::SetLabel(std::string newLabel) {
    label = std::move(newLabel);
}

int GUISlider::GetValue() const {
    if (value > maximum)
        return maximum;
    if (value < minimum)
        return minimum;
    return value;
}

void GUISlider::Layout() {
    GUIControl::Layout();
    // Set after the base layout, so the requested size is what the thumb and the mouse are
    // measured against.
    width = requestedWidth;
    height = requestedHeight;
}

void GUISlider::OnPress(int px, int py) {
    if (HasFlag(GUIControlFlag::Hidden | GUIControlFlag::Disabled))
        return;
    if (!WindowOnTopAt(px, py))
        return;
    dragging = true;
    OnMouseMove(px, py);
}

void GUISlider::OnReleaseInternal(int, int) {
    dragging = false;
}

void GUISlider::OnMouseMove(int px, int) {
    if (!dragging)
        return;
    // Computed in double, since the range may be wider than an int can hold. With 0 to 255 on 100
    // pixels, a point 50 in gives 127.5, cut to 127.
    double picked;
    if (width <= 0)
        picked = px > x ? maximum : minimum; // a track without length: either end
    else
        picked = std::trunc(static_cast<double>(px - x) * (static_cast<double>(maximum) - minimum) / width +
                            minimum);
    // Limited before the cast: a drag can leave the track, and a double beyond the range of int
    // must not be converted.
    if (picked > maximum)
        value = maximum;
    else if (picked < minimum)
        value = minimum;
    else
        value = static_cast<int>(picked);
}

void GUISlider::Draw() {
    GUIControl::Draw();
    if (HasFlag(GUIControlFlag::Hidden))
        return;
    KGraphics* graphics = GetGraphics();
    GUITheme* theme = GetTheme();
    GUIControl* root = window->GetGUI()->root;
    // A range without length leaves the thumb at the start.
    int64_t span = static_cast<int64_t>(maximum) - minimum;
    int64_t offset = span == 0 ? 0 : (static_cast<int64_t>(value) - minimum) * width / span;
    // The value may lie outside the range, so the offset is bounded to fit an int with room for
    // adding x.
    int thumb = static_cast<int>(std::clamp<int64_t>(offset, -1000000000, 1000000000));
    theme->DrawFrame(graphics, x, y, width, height, root->darkColor, root->lightColor, fillColor, 0, 0);
    graphics->FillRect(LeftShade, x + 1, y + 1, thumb - 1, height - 2);
    if (!HasFlag(GUIControlFlag::Disabled))
        theme->DrawFrame(graphics, x + thumb, y - 1, 3, height + 2, root->lightColor, root->darkColor,
                         ThumbFill, 0, 0);
    std::string text = std::to_string(value);
    if (!label.empty())
        text = label + ": " + text;
    Color colour = Color::FromValue(textColor);
    graphics->DrawText(text, width / 2 + x - DefaultTextWidth(window, text) / 2, height / 2 + y - 8, &colour,
                       true, nullptr);
}
