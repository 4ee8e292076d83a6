/*
 * Lets the player open either a private conversation by typed name or a channel picked from a
 * list. OpenWindow builds the controls and requests the channel names, SetChannels replaces the
 * rows when they arrive, and Open sends one choice and closes the window. Without a window,
 * SetChannels and Open do nothing.
 */
#include "dialogs/library_social/OpenChannelDialog.h"

#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
#include "gui/GUIText.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"

namespace {

constexpr int Width = 300;
constexpr int Height = 233;

} // namespace

OpenChannelDialog::OpenChannelDialog(KWindow& window, Requests requests)
    : window(window), requests(std::move(requests)) {}

OpenChannelDialog::~OpenChannelDialog() {
    Close();
}

void OpenChannelDialog::OpenWindow() {
    KGUI* gui = window.GetGUI();
    // Tested before anything is allocated, so a repeated call keeps the typed name and sends no
    // second request.
    if (gui->FindStayingWindow(WindowId))
        return;
    auto* dialog = new GUIDialog;
    dialog->id = WindowId;
    // The offsets are not half the size: on a 1000 by 800 screen the window starts at 365, 270 and
    // its middle lies 15 right of the screen's.
    dialog->SetRect(window.GetWidth() / 2 - 135, window.GetHeight() / 2 - 130, Width, Height);
    dialog->SetTitle("Open Channel");
    gui->AddControl(dialog, true);
    dialog->onAfterDraw = [this, dialog] { DrawDialogPanel(window, *dialog, 10, 30, 85); };
    GUIText* label = AddDialogText(*dialog, "Private message:", 20, 43);
    label->id = LabelId;
    GUITextbox* name = AddDialogTextbox(*dialog, NameId, 125, 40, 150, 25);
    AddDialogLine(*dialog, 17, 75, 266);
    auto* list = new GUISelect;
    list->id = ListId;
    list->SetRect(dialog->x + 20, dialog->y + 85, 260, 83);
    dialog->AddChild(list, true);
    AddDialogLine(*dialog, 7, 188, 279);
    AddDialogButton(*dialog, "Open", OpenId, 17, 198, 95, 25)->onClick = [this](int, int) { Open(); };
    AddDialogButton(*dialog, "Cancel", CancelId, 157, 198, 95, 25)->onClick = [this](int, int) { Close(); };
    gui->focus = name;
    gui->defaultButtonId = OpenId;
    if (requests.channelList)
        requests.channelList();
}

void OpenChannelDialog::Close() {
    KGUI* gui = window.GetGUI();
    // Stands outside the window test, so the default button set by OpenWindow is given up even
    // when the window is already gone.
    gui->ReleaseDefaultButton(OpenId);
    if (gui->FindWindow(WindowId))
        CloseDialogToChat(*gui, WindowId);
}

void OpenChannelDialog::SetChannels(const std::vector<std::string>& names) {
    GUISelect* list = FindList();
    if (!list)
        return;
    list->Clear();
    for (const std::string& name : names)
        Add(*list, name);
}

void OpenChannelDialog::Add(GUISelect& list, const std::string& name) {
    list.AddItem(name, "", -1, "", "", nullptr, nullptr);
    list.LayoutScrollbar();
}

void OpenChannelDialog::Open() {
    KGUI* gui = window.GetGUI();
    if (!gui->FindWindow(WindowId))
        return;
    auto* name = dynamic_cast<GUITextbox*>(gui->FindIn(WindowId, NameId));
    // Copied into a string of its own, so the name does not depend on the text box afterwards.
    std::string typed = name ? name->GetText() : std::string();
    if (requests.openChannel) {
        // A typed name wins over the selected row. With the box empty the selected text goes out
        // as a channel, and it may be an empty string, which the receiver of the request has to
        // accept.
        if (typed.empty()) {
            GUISelect* list = FindList();
            requests.openChannel(ChannelKind, list ? list->GetSelectedText() : std::string());
        } else {
            requests.openChannel(PrivateKind, typed);
        }
    }
    // Reached whether or not a request function is set, and only after the list has been read.
    Close();
}

GUISelect* OpenChannelDialog::FindList() const {
    return dynamic_cast<GUISelect*>(window.GetGUI()->FindIn(WindowId, ListId));
}
