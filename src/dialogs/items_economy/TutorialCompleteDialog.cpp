/*
 * Builds a window of fixed size from a read-only text, two picture buttons and a "Close" button,
 * and paints its panels and picture captions in a handler that runs after the dialog has drawn
 * itself. OpenWindow sets all of this up in one go and does nothing more when no dialog comes
 * back. The handlers keep a pointer to this object, so it has to outlive the window. A click on a
 * picture turns its path into a page address and hands that to the callback given at construction.
 */
#include "dialogs/items_economy/TutorialCompleteDialog.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "login/GameWebsite.h"
#include "panels/DialogControls.h"

namespace {

constexpr int Width = 400;
constexpr int Height = 330;
constexpr uint32_t TextColour = 0xffc8c8c8;
constexpr uint32_t PictureFrame = 0x96000000;
constexpr uint32_t PictureFill = 0x32000000;
constexpr int PictureWidth = 165;
constexpr int PictureHeight = 117;
constexpr int FansitesIcon = 6601;
constexpr int CityMapIcon = 6600;
constexpr const char* FansitesPath = "/library/fansites";
constexpr const char* CityMapPath = "/library/map/Dizov";
constexpr const char* Congratulations =
    "Congratulations! You have completed the Beginner Tutorial. You are free to do as you please on the mainland, "
    "but we recommend that you talk to Jasmine for a quest, and check the useful links below. If you need help, "
    "you can ask in the Support channel. Good luck!";

// Centres the text by starting it half its width left of centreX; a text 100 pixels wide around
// 112 starts at 62.
void DrawCaption(KWindow& window, const char* text, int centreX, int y) {
    Color colour = Color::FromValue(TextColour);
    window.GetGraphics()->DrawText(text, centreX - DefaultTextWidth(&window, text) / 2, y, &colour, true, nullptr);
}

} // namespace

TutorialCompleteDialog::TutorialCompleteDialog(KWindow& window, std::function<void(const std::string&)> openWebPage)
    : window(window), openWebPage(std::move(openWebPage)) {}

bool TutorialCompleteDialog::OpenWindow() {
    GUIDialog* dialog = OpenCentredDialog(window, WindowId, Width, Height, "Congratulations!");
    if (!dialog)
        return false;
    // The position is read from the dialog at each draw, so the panels and captions stay with the
    // window wherever it is. The captured dialog pointer is good for as long as the handler is,
    // since the dialog holds the handler.
    dialog->onAfterDraw = [this, dialog] {
        KGraphics* graphics = window.GetGraphics();
        KGUI* gui = window.GetGUI();
        int x = dialog->x;
        int y = dialog->y;
        int w = dialog->width;
        int h = dialog->height;
        uint32_t light = gui->root->lightColor;
        uint32_t dark = gui->root->darkColor;
        graphics->DrawBevelBox(x + 10, y + 30, w - 20, h - 85, light, dark, DialogPanelFill);
        graphics->DrawBevelBox(x + 19, y + h - 205, w - 38, 139, light, dark, DialogPanelFill);
        // With a height of 330 this is y + 233, inside the picture buttons, which reach from 136
        // to 253.
        int captionY = y + h - 194 + 97;
        // The centres must match the buttons added below. At a width of 400 the first is 30 + 330
        // / 4 = 112, the middle of a button 165 wide at 30; the second is 40 + 165 + 82 = 287, the
        // middle of the one at 205.
        DrawCaption(window, "Official Fansites", x + 30 + (w - 70) / 4, captionY);
        DrawCaption(window, "Dizov City Map", x + 40 + (w - 70) / 2 + (w - 70) / 4, captionY);
    };
    GUITextbox* text = AddDialogTextbox(*dialog, TextId, 20, 40, 360, 78);
    text->AddFlags(GUIControlFlag::ReadOnly | GUIControlFlag::MultiLine);
    text->textColor = TextColour;
    text->fillColor = DialogPanelFill;
    text->SetText(Congratulations);
    text->UpdateScrollbar();
    // Both pictures have the id 0, so only the captured path tells their clicks apart. The path is
    // kept as a bare pointer, which holds because the callers pass string constants.
    auto addPicture = [this, dialog](int x, int icon, const char* path) {
        GUIButton* button = AddDialogButton(*dialog, "", 0, x, 136, PictureWidth, PictureHeight);
        button->SetIcon(icon);
        button->lightColor = PictureFrame;
        button->darkColor = PictureFrame;
        button->fillColor = PictureFill;
        button->textColor = TextColour;
        button->onClick = [this, path](int, int) {
            // Calling an empty std::function throws, so without a callback the click does nothing.
            if (openWebPage)
                openWebPage(GameWebPage(path));
        };
    };
    addPicture(30, FansitesIcon, FansitesPath);
    addPicture(205, CityMapIcon, CityMapPath);
    AddDialogLine(*dialog, 7, 285, 386);
    AddDialogButton(*dialog, "Close", CloseId, 100, 295, 200, 25)->onClick = [this](int, int) { Close(); };
    return true;
}

void TutorialCompleteDialog::Close() {
    KGUI* gui = window.GetGUI();
    if (gui->FindWindow(WindowId))
        CloseDialogToChat(*gui, WindowId);
}
