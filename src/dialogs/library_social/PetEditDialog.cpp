/*
 * Turns one text box into a chat command that renames the pet. The constructor only lays out the
 * controls, since keyboard focus needs the GUI of an attached window; Draw claims it. Save and the
 * Close button both end in CloseToChat.
 */
#include "dialogs/library_social/PetEditDialog.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"

PetEditDialog::PetEditDialog(const std::string& petName, std::function<void(const std::string& text)> talk)
    : talk(std::move(talk)) {
    id = WindowId;
    SetRect(0, 0, Width, Height);
    SetTitle("Edit Pet");
    AddDialogText(*this, "Pet name:", 20, 40);
    nameBox = AddDialogTextbox(*this, 0, 115, 35, 145, 25);
    nameBox->SetText(petName);
    AddDialogLine(*this, 7, 80, 266);
    AddDialogButton(*this, "Save", SaveId, 37, 90, 95, 25)->onClick = [this](int, int) { Save(); };
    AddDialogButton(*this, "Close", 0, 147, 90, 95, 25)->onClick = [this](int, int) { CloseToChat(); };
    onAfterDraw = [this] {
        if (KGraphics* graphics = GetGraphics())
            graphics->DrawBevelBox(x + 10, y + 28, requestedWidth - 20, requestedHeight - 85, lightColor,
                                   darkColor, DialogPanelFill);
    };
}

void PetEditDialog::Draw() {
    // Done once, so that later frames leave the focus where the player puts it.
    if (!focused) {
        focused = true;
        if (KGUI* gui = window ? window->GetGUI() : nullptr) {
            gui->focus = nameBox;
            gui->defaultButtonId = SaveId;
        }
    }
    GUIDialog::Draw();
}

void PetEditDialog::Save() {
    // RenameCommand already ends in a space: the name Rex is sent as "!petname Rex".
    if (talk)
        talk(RenameCommand + nameBox->GetText());
    CloseToChat();
}

// Queued for the frame's drawing, as Close is.
void PetEditDialog::CloseToChat() {
    if (KGUI* gui = window ? window->GetGUI() : nullptr) {
        // Gives back the Enter key that Draw bound to Save.
        gui->ReleaseDefaultButton(SaveId);
        CloseDialogToChat(*gui, WindowId);
    }
}
