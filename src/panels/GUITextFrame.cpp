/*
 * Creates the frame's text and button as its children and, at each layout, centres the text and
 * fits the button to the right edge.
 */
#include "panels/GUITextFrame.h"

#include "gui/GUIButton.h"
#include "gui/GUIText.h"

namespace {

constexpr int TextRise = 9;
constexpr int ButtonInset = 10;

} // namespace

GUITextFrame::GUITextFrame() : text(new GUIText), button(new GUIButton) {
    button->AddFlags(GUIControlFlag::Hidden);
    AddChild(text, true);
    AddChild(button, true);
}

void GUITextFrame::Layout() {
    text->SetPosition(x + width / 2 - text->width / 2, y + height / 2 - TextRise);
    int buttonHeight = height - ButtonInset;
    // At a height of 34 the button is 24 high, with 5 pixels above and below it.
    button->SetRect(x + width - ButtonInset - button->requestedWidth, y + height / 2 - buttonHeight / 2,
                    button->requestedWidth, buttonHeight);
    GUIFrame::Layout();
}

void GUITextFrame::SetText(std::string newTitle) {
    title = std::move(newTitle);
}
