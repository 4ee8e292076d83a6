/*
 * Builds a two-button question and passes the chosen answer to the callback given at construction.
 * The buttons and the link are controls of the dialog, while the panel, the animated icon and the
 * text lines are painted after the dialog on each draw. Both sides share a small record of the
 * open window's parts: OpenWindow fills it, Draw works from it, and Close or the window's own
 * destruction empties it.
 */
#include "dialogs/library_social/CrashReportingConsentDialog.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIText.h"
#include "gui/KGUI.h"
#include "login/GameWebsite.h"
#include "login/WebPage.h"

namespace {

constexpr int Width = 330;
constexpr int Height = 262;
// Half of Width; the text lines and the link are centred on it, so the two must change together.
constexpr int CentreX = 165;
constexpr uint32_t PanelFill = 0x1e000000;
constexpr uint32_t TextColor = 0xffffffff;
constexpr uint32_t LinkColor = 0xffcc6633;
// The first of three consecutive sprites, each shown for 500 ms: at tick 1200 the frame is 1200 /
// 500 = 2, sprite 487, and at 1500 it is back to 485.
constexpr int IconSprite = 485;
constexpr int IconFrames = 3;
constexpr int IconFrameMs = 500;
constexpr int LineSpacing = 14;
constexpr int LinkHeight = 16;

// Drawn from 94 downwards, 14 apart, while the link stays at 152. Four lines fit above it, the
// last starting at 136; a fifth would start at 150 and run into the link.
constexpr const char* Lines[] = {
    "Send automatic bug reports to Talvrin Online?",
    "Reports help us fix bugs and improve Talvrin.",
    "",
};

} // namespace

CrashReportingConsentDialog::CrashReportingConsentDialog(KWindow& window, std::function<void(bool send)> answered)
    : window(&window), gui(window.GetGUI()), answered(std::move(answered)) {}

void CrashReportingConsentDialog::OpenWindow() {
    if (gui->FindStayingWindow(WindowId))
        return;
    int x = window->GetWidth() / 2 - Width / 2;
    int y = window->GetHeight() / 2 - Height / 2;
    auto* dialog = new GUIDialog;
    dialog->id = WindowId;
    dialog->SetRect(x, y, Width, Height);
    dialog->SetTitle("Automatic Crash Reporting");
    dialog->onAfterDraw = [this] { Draw(); };
    // The window may also go without an answer (the login screen clears the GUI); one built while
    // its deletion waited keeps its parts.
    dialog->AddDestroyHandler([weak = std::weak_ptr<Open>(open), dialog] {
        // When Close is followed by OpenWindow before the old window is deleted, the record
        // already names the new dialog. The comparison then fails and the late deletion of the old
        // one leaves it alone.
        if (auto parts = weak.lock(); parts && parts->dialog == dialog)
            *parts = {};
    });
    gui->AddControl(dialog, true);
    auto addButton = [this, dialog, x, y](const char* label, int top, bool send) {
        auto* button = new GUIButton;
        button->SetText(label);
        button->SetRect(x + 16, y + top, 298, 26);
        button->onClick = [this, send](int, int) { Answer(send); };
        dialog->AddChild(button, true);
    };
    addButton("Send bug reports", 192, true);
    addButton("Don't send bug reports", 224, false);
    auto* link = new GUIText;
    link->text = "Privacy Policy";
    // The page opens beside the question: this neither answers it nor closes the window.
    link->onLeftPress = [] { OpenWebPage(GameWebPage("/home/legal#crashreporting")); };
    // The link has no rectangle yet; Draw gives it one, as its width depends on the measured text.
    dialog->AddChild(link, true);
    link->textColor = LinkColor;
    *open = {dialog, link};
}

void CrashReportingConsentDialog::Close() {
    if (!open->dialog)
        return;
    // The window is only queued here. Emptying the record right after makes Draw return early if
    // the waiting window is drawn once more.
    gui->RemoveLater(WindowId);
    *open = {};
}

void CrashReportingConsentDialog::Answer(bool send) {
    // Called without a check, so the constructor needs a callable function. It must not destroy
    // this object either, because Close still uses it afterwards.
    answered(send);
    Close();
}

void CrashReportingConsentDialog::Draw() {
    GUIDialog* dialog = open->dialog;
    if (!dialog)
        return;
    int x = dialog->x;
    int y = dialog->y;
    KGraphics* graphics = window->GetGraphics();
    graphics->DrawBevelBox(x + 16, y + 32, 298, 148, dialog->lightColor, dialog->darkColor, PanelFill);
    int frame = (KWindow::GetTicks() / IconFrameMs) % IconFrames;
    if (Texture* icon = window->GetSpriteStore()->GetTexture(IconSprite + frame))
        graphics->DrawSprite(icon, x + 152, y + 48);
    int lineY = y + 94;
    for (const char* line : Lines) {
        DrawOutlinedText(graphics, line, x + CentreX - DefaultTextWidth(window, line) / 2, lineY, TextColor);
        lineY += LineSpacing;
    }
    if (GUIText* link = open->link) {
        int linkWidth = DefaultTextWidth(window, link->text);
        // Set again on each draw from the dialog's current position, so the link stays centred
        // under the text when the window moves.
        link->SetRect(x + CentreX - linkWidth / 2, y + 152, linkWidth, LinkHeight);
    }
}
