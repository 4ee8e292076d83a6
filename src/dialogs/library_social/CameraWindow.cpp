/*
 * Builds a column of check boxes above a "Close" button and ties each box to a value that lives
 * outside the window. A click runs from the box's press handler to its flip function, which
 * changes that value, and on each frame the box reads the value back through its shown function.
 * The window keeps no settings of its own, so there is nothing to apply when it closes.
 */
#include "dialogs/library_social/CameraWindow.h"

#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"
#include "gui/GUILinearLayout.h"
#include "settings/Options.h"
#include "stores/CameraStore.h"

#include <memory>

namespace {

constexpr int Vertical = 1;
constexpr int RowWidth = 300;
constexpr int RowHeight = 16;
constexpr int RowGap = 10;

// A row whose box, clicked, runs flip and which shows shown() from every frame on.
GUICheckbox* AddRow(GUIControl& column, const char* label, std::function<void()> flip,
                    std::function<bool()> shown) {
    auto* box = new GUICheckbox;
    box->label = label;
    box->SetSize(RowWidth, RowHeight);
    box->checked = shown();
    // The state the box showed before a press: only a press on the box itself toggles it, and only
    // that press flips the value, which the box then follows from the next frame on.
    auto wasChecked = std::make_shared<bool>(box->checked);
    box->onLeftPress = [box, wasChecked, flip = std::move(flip)] {
        // With the value true, both sides are true before a press. A click on the box makes
        // checked false, the two differ and flip runs; any other press finds them equal and stops
        // here.
        if (box->checked == *wasChecked)
            return;
        *wasChecked = box->checked;
        flip();
    };
    box->onFrame = [box, wasChecked, shown = std::move(shown)] {
        box->SetChecked(shown(), false);
        *wasChecked = box->checked;
    };
    column.AddChild(box, true);
    return box;
}

// Both functions hold a reference to the value, so it must stay at its address for as long as the
// box exists.
void AddSwitch(GUIControl& column, const char* label, bool& value) {
    AddRow(column, label, [&value] { value = !value; }, [&value] { return value; });
}

} // namespace

CameraWindow::CameraWindow(Options& options, CameraStore& camera, std::function<void()> relayout) {
    id = WindowId;
    SetRect(0, 0, Width, Height);
    SetTitle("Camera Controls");
    auto* column = new GUILinearLayout(Vertical);
    // Eight rows of 16, the button of 24 and eight gaps of 10 take 232 of the column's 246 pixels;
    // one more row with its gap needs 26, so it also needs a taller window.
    column->SetRect(10, 30, RowWidth, Height - 30);
    column->SetSpacing(RowGap);
    AddChild(column, true);
    AddSwitch(*column, "Recording", camera.recording);
    AddSwitch(*column, "Show player character", camera.showPlayer);
    AddSwitch(*column, "Show player name", camera.showPlayerName);
    AddSwitch(*column, "Show creature names", camera.showCreatureNames);
    AddSwitch(*column, "Show on-screen messages", camera.showScreenMessages);
    AddSwitch(*column, "Show hover indicators", camera.showHoverIndicators);
    AddSwitch(*column, "Show animations", camera.showAnimations);
    AddRow(
        *column, "Scale game screen",
        [&options, relayout = std::move(relayout)] {
            // Flipped before relayout runs, so that a layout reading the option finds the new
            // value.
            options.SetDontResize(!options.GetDontResize());
            if (relayout)
                relayout();
        },
        [&options] { return options.GetDontResize(); });
    auto* close = new GUIButton;
    close->id = CloseId;
    close->SetText("Close");
    close->SetSize(120, 24);
    close->onClick = [this](int, int) { Close(); };
    column->AddChild(close, true);
}

CameraWindow::~CameraWindow() = default;
