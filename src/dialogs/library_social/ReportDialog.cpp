/*
 * Collects one line of text and passes it to the report request. OpenWindow builds the controls
 * and gives the text box the focus; the button and Enter lead to SendReport, which reads the box
 * and then calls Close. No control pointers are kept in the object: the window and its box are
 * looked up by id when needed.
 */
#include "dialogs/library_social/ReportDialog.h"

#include "engine/KWindow.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "login/GameWebsite.h"
#include "panels/DialogControls.h"

namespace {

constexpr uint32_t TextColour = 0xffc8c8c8;

std::string Explanation() {
    // The std::string at the front lets the address be joined on with +.
    return std::string("Report game bugs or rule violators to the game staff here.\n"
                       "Explain the issue in detail and also enter the name of the\n"
                       "rule violator, if applicable. Please note that we generally do\n"
                       "not respond to reporters. To contact us directly you can send\n"
                       "email to ") +
           GameSupportEmail + ". Thank you!";
}

} // namespace

ReportDialog::ReportDialog(KWindow& window, Requests requests)
    : window(window), requests(std::move(requests)) {}

void ReportDialog::OpenWindow() {
    GUIDialog* dialog = OpenCentredDialog(window, WindowId, Width, Height, "Report");
    // Null means no new window was made, so there is nothing to fill.
    if (!dialog)
        return;
    dialog->onAfterDraw = [this, dialog] {
        DrawDialogPanel(window, *dialog, 10, 30, 85);
        DrawOutlinedText(window.GetGraphics(), Explanation(), dialog->x + 20, dialog->y + 40, TextColour);
    };
    GUITextbox* box = AddDialogTextbox(*dialog, TextId, 20, 130, 360, 25);
    AddDialogLine(*dialog, 7, 175, 386);
    AddDialogButton(*dialog, "Report", ReportId, 92, 185, 95, 25)->onClick = [this](int, int) {
        SendReport();
    };
    AddDialogButton(*dialog, "Cancel", CancelId, 213, 185, 95, 25)->onClick = [this](int, int) { Close(); };
    KGUI* gui = window.GetGUI();
    gui->focus = box;
    gui->defaultButtonId = ReportId;
}

void ReportDialog::Close() {
    KGUI* gui = window.GetGUI();
    // With no window open, the focus and the default button are left alone.
    if (!gui->FindWindow(WindowId))
        return;
    gui->ReleaseDefaultButton(ReportId);
    CloseDialogToChat(*gui, WindowId);
}

void ReportDialog::SendReport() {
    // The cast yields null when the box is not found, and then only Close runs.
    auto* box = dynamic_cast<GUITextbox*>(window.GetGUI()->FindIn(WindowId, TextId));
    if (box && !box->GetText().empty() && requests.report)
        requests.report(box->GetText());
    Close();
}
