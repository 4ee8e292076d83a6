/*
 * Builds the game master window and turns its buttons into calls of the functions its owner
 * supplied. The name buttons share one text box: a press joins the button's prefix with the box's
 * text and passes the result to talk. Panels and coordinates are painted after the dialog on each
 * draw, with the position read afresh from the map's local player. Each supplied function is
 * checked before it is called, so a button whose function is not set does nothing.
 */
#include "dialogs/library_social/GMWindow.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"
#include "world/LocalPlayer.h"
#include "world/Map.h"

namespace {

constexpr int Width = 396;
constexpr int Height = 260;
constexpr uint32_t CoordinatesColour = 0xffdcdcdc;

// The name commands: label, left edge, width and the chat command's prefix.
struct NameCommand {
    const char* label;
    int x;
    int width;
    // Ends in a blank because the typed name is appended directly: "!k " and "Some Name" become
    // "!k Some Name".
    const char* prefix;
};
constexpr NameCommand NameCommands[] = {
    {"Teleport", 21, 70, "!t "},      {"Rescue", 91, 70, "!rescue "},         {"Kick", 161, 70, "!k "},
    {"Bot Check", 231, 72, "!bot "}, {"Heal Check", 301, 72, "!healtest "},
};

} // namespace

GMWindow::GMWindow(KWindow& window, Map& map, Requests requests)
    : window(window), map(map), requests(std::move(requests)) {}

void GMWindow::OpenWindow() {
    // A null result means there is no new window to fill; returning keeps an open one from getting
    // its controls a second time.
    GUIDialog* dialog = OpenCentredDialog(window, WindowId, Width, Height, "GM Window");
    if (!dialog)
        return;
    dialog->onAfterDraw = [this] { Draw(); };

    AddDialogButton(*dialog, "Open Online List", OnlineListButtonId, 11, 86, 187, 25)->onClick = [this](int, int) {
        if (requests.openOnlineList)
            requests.openOnlineList();
    };
    AddDialogButton(*dialog, "Read a Report", ReportButtonId, 198, 86, 187, 25)->onClick = [this](int, int) {
        if (requests.talk)
            requests.talk("!report");
    };
    AddDialogTextbox(*dialog, TextId, 20, 132, 356, 25);
    for (const NameCommand& command : NameCommands) {
        // The handler keeps its own copy of the prefix, since it runs long after this loop has
        // ended.
        std::string prefix = command.prefix;
        AddDialogButton(*dialog, command.label, 0, command.x, 167, command.width, 25)->onClick =
            [this, prefix](int, int) { SendNameCommand(prefix); };
    }
    AddDialogLine(*dialog, 7, 215, 382);
    AddDialogButton(*dialog, "Close", CloseButtonId, 138, 225, 120, 25)->onClick = [this](int, int) {
        // The owner deletes this window object; the action must not be its own member then.
        std::function<void()> action = onClose;
        // The button does not remove the window itself. Without onClose set, pressing it has no
        // effect.
        if (action)
            action();
    };
}

void GMWindow::Close() {
    CloseDialogToChat(*window.GetGUI(), WindowId);
}

void GMWindow::SendNameCommand(const std::string& prefix) {
    // The cast gives null both when the window or box is gone and when the control with this id is
    // not a text box; either way nothing is sent.
    auto* box = dynamic_cast<GUITextbox*>(window.GetGUI()->FindIn(WindowId, TextId));
    if (!box || box->GetText().empty() || !requests.talk)
        return;
    requests.talk(prefix + box->GetText());
}

void GMWindow::Draw() {
    // Looked up by id on each draw, so no pointer to the dialog has to be kept valid between
    // frames.
    GUIControl* dialog = window.GetGUI()->FindWindow(WindowId);
    if (!dialog)
        return;
    KGUI* gui = window.GetGUI();
    KGraphics* graphics = window.GetGraphics();
    const uint32_t light = gui->root->lightColor;
    const uint32_t dark = gui->root->darkColor;
    const int x = dialog->x;
    const int y = dialog->y;
    const int w = dialog->width;
    graphics->DrawBevelBox(x + 10, y + 30, w - 20, 45, light, dark, DialogPanelFill);
    // The panels are placed by hand around the controls that OpenWindow adds. This one spans 85 to
    // 112 and frames the two buttons at 86 to 111 with one pixel to spare; the one at 166 does the
    // same for the name buttons at 167. Moving a control means moving its panel too.
    graphics->DrawBevelBox(x + 10, y + 85, w - 20, 27, light, dark, DialogPanelFill);
    graphics->DrawBevelBox(x + 10, y + 122, w - 20, 82, light, dark, DialogPanelFill);
    graphics->DrawBevelBox(x + 20, y + 166, w - 40, 27, light, dark, DialogPanelFill);
    LocalPlayer& player = map.GetLocalPlayer();
    // The map origin is not the player's own tile, so the player's fixed column and row within the
    // view are added. A player at column 120, row 85 on floor 7 reads "120x85x7".
    std::string where = std::to_string(player.GetOriginX() + LocalPlayer::OriginColumn) + "x" +
                        std::to_string(player.GetOriginY() + LocalPlayer::OriginRow) + "x" +
                        std::to_string(player.GetFloor());
    DrawOutlinedText(graphics, "Your coordinates: " + where, x + 17, y + 37, CoordinatesColour);
}
