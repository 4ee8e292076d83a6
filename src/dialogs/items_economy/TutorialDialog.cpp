/*
 * Shows a queue of sprite numbers one at a time, the front one being the page on screen. ShowPage
 * appends and opens the window when needed, NextPage removes the front, and the draw handler
 * paints whatever is in front at that moment. The button's text follows from the queue's length,
 * so ShowButtonText has to run after each change that leaves the window open.
 */
#include "dialogs/items_economy/TutorialDialog.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/Texture.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"

namespace {

constexpr int Width = 512;
constexpr int Height = 570;
constexpr int ButtonWidth = 100;
constexpr int ButtonHeight = 24;
constexpr int ButtonTop = 532;
constexpr int HeaderSprite = 9783;
constexpr int PageSide = 512;

void DrawScaled(KWindow& window, int sprite, int x, int y, int w, int h, float textureW, float textureH) {
    if (Texture* texture = window.GetSpriteStore()->GetTexture(sprite))
        window.GetGraphics()->DrawSprite(texture, x, y, w, h, textureW, textureH);
}

} // namespace

TutorialDialog::TutorialDialog(KWindow& window) : window(window) {}

void TutorialDialog::ShowPage(int sprite) {
    // A window whose close is queued goes now, so that the page opens a new one.
    if (!window.GetGUI()->FindStayingWindow(WindowId))
        OpenDialog();
    // The page on screen counts towards the limit too, as it stays in the queue until it is
    // turned.
    if (pages.size() < MaxPages)
        pages.push_back(sprite);
    // A page arriving while the last one is shown turns "Okay" back into "Next >>".
    ShowButtonText();
}

void TutorialDialog::OpenDialog() {
    KGUI* gui = window.GetGUI();
    // A window closed earlier took its pages with it.
    pages.clear();
    auto* dialog = new GUIDialog;
    dialog->id = WindowId;
    dialog->SetRect(window.GetWidth() / 2 - Width / 2, window.GetHeight() / 2 - Height / 2, Width, Height);
    gui->AddControl(dialog, true);
    dialog->onAfterDraw = [this, dialog] {
        DrawScaled(window, HeaderSprite, dialog->x - 8, dialog->y + 8, 210, 48, 512, 120);
        // The queue can be empty while the window still draws, since Close clears it and the
        // window's removal may only be queued; front() on an empty deque is undefined.
        if (!pages.empty())
            DrawScaled(window, pages.front(), dialog->x, dialog->y + 24, PageSide, PageSide, 0, 0);
    };
    auto* button = new GUIButton;
    button->id = ButtonId;
    button->SetRect(window.GetWidth() / 2 - ButtonWidth / 2, dialog->y + ButtonTop, ButtonWidth, ButtonHeight);
    button->onClick = [this](int, int) { NextPage(); };
    dialog->AddChild(button, true);
    gui->defaultButtonId = ButtonId;
}

void TutorialDialog::ShowButtonText() {
    // The button is looked up each time instead of being kept, so a window already gone just gives
    // null here.
    if (auto* button = dynamic_cast<GUIButton*>(window.GetGUI()->FindIn(WindowId, ButtonId)))
        button->SetText(pages.size() == 1 ? "Okay" : "Next >>");
}

// With two pages the first press drops one and the button then reads "Okay"; the second press
// empties the queue and closes the window.
void TutorialDialog::NextPage() {
    if (!pages.empty())
        pages.pop_front();
    if (pages.empty()) {
        Close();
        return;
    }
    ShowButtonText();
}

void TutorialDialog::Close() {
    KGUI& gui = *window.GetGUI();
    gui.ReleaseDefaultButton(ButtonId);
    CloseDialogToChat(gui, WindowId);
    pages.clear();
}
