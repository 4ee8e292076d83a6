/*
 * Adds to the two-button ChoiceToggle a checkbox that belongs to one mode only, and a picture with
 * a legend on each side. The base class holds the buttons and the toggled index. Drawing asks for
 * that index each time, so picture and legends follow the toggled button without being stored
 * here.
 */
#include "app/MouseModeToggle.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"

namespace {

constexpr int ButtonHeight = 25;
constexpr int MenuBoxTop = 105;
constexpr int MenuBoxHeight = 25;
constexpr int PictureTop = 33;
constexpr int LegendTop = 43;
constexpr int LegendGap = 6;
// Where the legends go when the graphics file lacks the picture.
constexpr int MissingPictureWidth = 32;

} // namespace

MouseModeToggle::MouseModeToggle() : ChoiceToggle({"Smart Cursor", "Classic"}) {
    menuBox = new GUICheckbox;
    menuBox->label = "Show action menu on right click";
    menuBox->framed = true;
    AddChild(menuBox, true);
}

void MouseModeToggle::SetValue(int value) {
    ChoiceToggle::SetValue(value);
    // Only value 0 hides the box, and any other value shows it.
    menuBox->SetFlag(GUIControlFlag::Hidden, value == 0);
}

void MouseModeToggle::Layout() {
    ChoiceToggle::Layout();
    // Whole-number halves: a width of 301 gives two buttons of 150, the second starting at x +
    // 150, and one pixel stays free on the right.
    int half = requestedWidth / 2;
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->SetRect(x + half * static_cast<int>(i), y, half, ButtonHeight);
    menuBox->SetRect(x, y + MenuBoxTop, requestedWidth, MenuBoxHeight);
}

void MouseModeToggle::Draw() {
    GUIControl::Draw();
    bool smart = ToggledIndex() == 0;
    int centre = x + requestedWidth / 2;
    int pictureWidth = MissingPictureWidth;
    if (Texture* picture = window->GetSpriteStore()->GetTexture(smart ? SmartCursorPicture : ClassicPicture)) {
        pictureWidth = picture->width;
        GetGraphics()->DrawSprite(picture, centre - picture->width / 2, y + PictureTop);
    }
    // With the centre at 200 and a picture 61 wide, the left edge is 200 - 30 = 170. The left
    // legend then ends at 164 and the right one starts at 170 + 61 + 6 = 237.
    int pictureLeft = centre - pictureWidth / 2;
    std::string left = smart ? "Use, attack, walk" : "Walk";
    std::string right = smart ? "Action menu" : "Use, attack";
    Color colour = Color::FromValue(textColor);
    KGraphics* graphics = GetGraphics();
    // The left legend has to end at the gap, so its start is found by measuring the text: 50
    // pixels of text ending at 164 start at 114.
    graphics->DrawText(left, pictureLeft - LegendGap - DefaultTextWidth(window, left), y + LegendTop, &colour, true,
                       nullptr);
    graphics->DrawText(right, pictureLeft + pictureWidth + LegendGap, y + LegendTop, &colour, true, nullptr);
}
