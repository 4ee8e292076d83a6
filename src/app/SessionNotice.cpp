#include "app/SessionNotice.h"

#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIText.h"
#include "gui/KGUI.h"

std::optional<SessionNotice> SessionNotice::Take(KGUI& gui) {
    // A box the player closed in this pump is gone to them, though it goes only at the next frame.
    auto* box = gui.FindOpenWindow(KGUI::MessageBoxId);
    if (!box)
        return std::nullopt;
    SessionNotice notice;
    notice.title = box->title;
    if (auto* label = dynamic_cast<GUIText*>(box->FindById(KGUI::MessageBoxTextId)))
        notice.text = label->text;
    if (auto* button = dynamic_cast<GUIButton*>(box->FindById(KGUI::MessageBoxButtonId))) {
        notice.buttonText = button->label;
        notice.onClick = button->onClick;
    }
    return notice;
}

void SessionNotice::Show(KGUI& gui) const {
    gui.ShowMessageBox(title, text);
    auto* button = dynamic_cast<GUIButton*>(gui.FindIn(KGUI::MessageBoxId, KGUI::MessageBoxButtonId));
    if (!button)
        return;
    if (!buttonText.empty())
        button->SetText(buttonText);
    if (onClick)
        button->onClick = onClick;
}
