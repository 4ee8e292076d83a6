/*
 * Builds the mouse settings as one column: the mode toggle, two hover boxes and a row of three
 * tooltip buttons. Each control reads its setting once while the page is built. After that its
 * handler asks StoredOptions again on each change and writes straight to it, so the page keeps no
 * settings of its own.
 */
#include "app/OptionsMouseControl.h"

#include "app/MouseModeToggle.h"
#include "app/OptionsPageControls.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"
#include "gui/GUILinearLayout.h"
#include "gui/GUIText.h"
#include "settings/Options.h"

using namespace OptionsPage;

namespace {

constexpr int MouseModeHeight = 130;
constexpr int SmartCursorValue = 0;
constexpr int ClassicValue = 1;
constexpr int LabelMarginTop = 4;
constexpr int LabelMarginRight = 10;

// A tooltip switch: toggled while its setting is on, flipped on the press of the button.
GUIButton* TooltipButton(const char* label, bool (Options::*get)() const, void (Options::*set)(bool)) {
    auto* button = new GUIButton;
    button->SetText(label);
    button->SetHeight(ControlHeight);
    button->SetWeight(1);
    button->SetToggled((StoredOptions().*get)());
    // The button does not flip itself: the handler stores the opposite of what it shows, then
    // reads the setting back, so the button shows what the settings really hold.
    button->onLeftPress = [button, get, set] {
        (StoredOptions().*set)(!button->toggled);
        button->SetToggled((StoredOptions().*get)());
    };
    return button;
}

} // namespace

OptionsMouseControl::OptionsMouseControl() {
    Options& options = StoredOptions();
    GUILinearLayout* column = AddColumn(*this);

    auto* mode = new MouseModeToggle;
    mode->id = MouseModeId;
    mode->SetSize(ControlWidth, MouseModeHeight);
    // The toggle counts the other way round from the setting: smart cursor on is value 0, off is
    // value 1. onChange compares with the same constant to turn the value back into a bool.
    mode->SetValue(options.GetSmartCursor() ? SmartCursorValue : ClassicValue);
    mode->onChange = [](int value) { StoredOptions().SetSmartCursor(value == SmartCursorValue); };
    mode->menuBox->checked = options.GetEnableMenu();
    // The box belongs to the toggle rather than coming from MakeCheckbox, so its state and handler
    // are set here.
    mode->menuBox->onLeftPress = [box = mode->menuBox] { StoredOptions().SetEnableMenu(box->checked); };
    column->AddChild(mode, true);

    column->AddChild(MakeSettingBox(HoverAnimationsId, "Show hover animations", &Options::GetHoverAnimations,
                                    &Options::SetHoverAnimations),
                     true);
    column->AddChild(
        MakeSettingBox(0, "Show hover cursor", &Options::GetHoverCursor, &Options::SetHoverCursor), true);

    auto* tooltips = new GUILinearLayout(0);
    tooltips->SetSize(ControlWidth, ControlHeight);
    column->AddChild(tooltips, true);
    auto* label = new GUIText;
    label->text = "Show tooltips for:";
    label->SetMargin(LabelMarginTop, LabelMarginRight, 0, 0);
    tooltips->AddChild(label, true);
    tooltips->AddChild(TooltipButton("Items", &Options::GetGameTooltips, &Options::SetGameTooltips), true);
    tooltips->AddChild(TooltipButton("Monsters", &Options::GetMonsterTooltips, &Options::SetMonsterTooltips), true);
    tooltips->AddChild(TooltipButton("Players", &Options::GetPlayerTooltips, &Options::SetPlayerTooltips), true);
}
