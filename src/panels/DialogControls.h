#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GUIButton;
class GUIControl;
class GUIDialog;
class GUIText;
class GUITextbox;
class KGUI;
class KWindow;

// Controls placed on a small dialog at offsets from its corner, and the dialog shapes several
// windows share. Every control is a child of the dialog and owned by the GUI tree.
GUIText* AddDialogText(GUIControl& dialog, const std::string& text, int x, int y);
GUIButton* AddDialogButton(GUIControl& dialog, const std::string& text, int id, int x, int y, int w, int h);
GUITextbox* AddDialogTextbox(GUIControl& dialog, int id, int x, int y, int w, int h);
void AddDialogLine(GUIControl& dialog, int x, int y, int w);
// A titled dialog of that id and size, centred in the window and added to the GUI; nullptr, and
// nothing added, while a window of that id is open already.
GUIDialog* OpenCentredDialog(KWindow& window, int id, int width, int height, std::string_view title);
// The dialog of that id whose removal is queued, kept instead and put back as OpenCentredDialog
// makes one: centred, on top, with that title, and nothing the pointer was doing with it going
// on (GUIControl::ForgetInput). Its opener then sets its controls as they are when built, which
// costs far less than building them. Null when none is queued.
GUIDialog* ReopenClosingDialog(KWindow& window, int id, int width, int height, std::string_view title);
// Runs forget when the control is destroyed, while its owner lives (`alive`, which the owner's
// destructor clears) and `held`, the owner's member that keeps the control, still names it: a
// control built anew while the old one's deletion waited for the end of an input walk stays kept.
template <typename Control>
void ForgetOnDestroy(Control& control, const std::shared_ptr<bool>& alive, Control* const& held,
                     std::function<void()> forget) {
    control.AddDestroyHandler([lives = alive, gone = &control, held = &held, forget = std::move(forget)] {
        if (*lives && *held == gone)
            forget();
    });
}
// Puts a dialog of the GUI's tree where OpenCentredDialog adds one: on top and centred, a removal
// queued for it called off.
void RaiseCentred(KWindow& window, GUIDialog& dialog, int width, int height);
// Queues the window of that id for removal; the chat input line gets the keyboard.
void CloseDialogToChat(KGUI& gui, int id);
// The chat input line gets the keyboard, as when a dialog closes.
void FocusChatLine(KGUI& gui);

// The fill of the bevelled panels behind dialog contents.
constexpr uint32_t DialogPanelFill = 0x1e000000;
// A bevelled panel in the theme's frame colours, drawn after the dialog every frame, at
// (x, y) of the dialog's width - 2x (as far from the right edge as from the left) by its
// height - bottomMargin.
void DrawDialogPanel(KWindow& window, const GUIControl& dialog, int x, int y, int bottomMargin);

// A popup menu of that id at (x, y), 150 wide (or `width`) and 20 pixels a row (or `height` in
// all), an entry {id, label, enabled} a row; a chosen entry's id goes to run. A menu of that id
// still open is replaced.
struct PopupMenuRow {
    int id;
    std::string label;
    bool enabled;
};
void OpenPopupMenu(KGUI& gui, int id, int x, int y, const std::vector<PopupMenuRow>& rows,
                   const std::function<void(int id)>& run, int width = 150, int height = 0);

// A 280 by 120 dialog asking for one player name: "Player name:", a text box that takes the
// focus, and the confirming button (the Enter button) beside "Cancel". Confirming with a non-empty
// name hands it to act; either button then closes the dialog and gives the chat line the
// keyboard. Nothing opens while a window of that id is open.
struct NameDialogIds {
    int window;
    int label;
    int textbox;
    int confirm;
    int cancel;
};
void OpenNameDialog(KWindow& window, const NameDialogIds& ids, const std::string& title,
                    const std::string& confirmText, std::function<void(const std::string& name)> act);
