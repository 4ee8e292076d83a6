/*
 * Holds a list of strings and steps through it with two arrow buttons, which are made on the first
 * Draw. A click runs OnNext or OnPrevious with the selector as context; both choose through
 * SetSelectedIndex, which keeps index and text in step, and then report through Changed. Setting
 * the options or an index from code does not call the callback.
 */
#include "gui/GUISelector.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"

namespace {
constexpr uint32_t OpaqueBlack = 0xff000000;
} // namespace

void GUISelector::SetOptions(const std::vector<std::string>& newOptions) {
    options = newOptions;
    SetSelectedIndex(0);
}

void GUISelector::SetSelectedIndex(int index) {
    selectedIndex = 0;
    currentText.clear();
    if (index >= 0 && index < static_cast<int>(options.size())) {
        currentText = options[index];
        selectedIndex = index;
    }
}

void GUISelector::Changed() {
    if (callback != nullptr)
        callback(selectedIndex, context);
}

void GUISelector::OnNext(void* selector) {
    auto* self = static_cast<GUISelector*>(selector);
    int last = static_cast<int>(self->options.size()) - 1;
    // Wraps from the last option to the first. With no options last is -1, so index 1 is asked for
    // and SetSelectedIndex falls back to 0 with an empty text.
    self->SetSelectedIndex(self->selectedIndex == last ? 0 : self->selectedIndex + 1);
    self->Changed();
}

void GUISelector::OnPrevious(void* selector) {
    auto* self = static_cast<GUISelector*>(selector);
    int count = static_cast<int>(self->options.size());
    // Wraps backwards: with three options, index 0 becomes 3 - 1 = 2.
    self->SetSelectedIndex((self->selectedIndex == 0 ? count : self->selectedIndex) - 1);
    self->Changed();
}

void GUISelector::Draw() {
    int side = requestedHeight - 2;
    // Made only once; the arrow icons are read here, and both buttons hold this selector as raw
    // context.
    if (previousButton == nullptr) {
        previousButton = new GUIButton;
        AddChild(previousButton, true);
        previousButton->SetIcon(arrowIcons.left);
        previousButton->clickCallback = OnPrevious;
        previousButton->clickContext = this;
        nextButton = new GUIButton;
        AddChild(nextButton, true);
        nextButton->SetIcon(arrowIcons.right);
        nextButton->clickCallback = OnNext;
        nextButton->clickContext = this;
    }
    previousButton->SetRect(x + 1, y + 1, side, side);
    nextButton->SetRect(x + requestedWidth - 24, y + 1, side, side);

    KGraphics* graphics = GetGraphics();
    if (backgroundSprite > 0)
        graphics->DrawTiledSprite(backgroundSprite, x, y, requestedWidth, requestedHeight);
    graphics->DrawBevelBox(x, y, requestedWidth, requestedHeight, darkColor, lightColor, fillColor);
    std::string shown = label + ": " + currentText;
    Color colour = Color::FromValue(textColor);
    graphics->DrawText(shown, requestedWidth / 2 + x - DefaultTextWidth(window, shown) / 2,
                       requestedHeight / 2 + y - 7, &colour, textColor != OpaqueBlack, nullptr);
}
