/*
 * Builds the controls the options pages are made of and connects them to settings. The plain
 * builders take a start value and a handler; the setting builders wrap them, passing a getter's
 * result as the start value and a setter as the handler. Controls come back without a parent, so
 * the page still has to add them, while AddColumn attaches its column itself.
 */
#include "app/OptionsPageControls.h"

#include "app/Main.h"
#include "gamescreen/GameScreen.h"
#include "gui/GUICheckbox.h"
#include "gui/GUILinearLayout.h"
#include "gui/GUISelector.h"
#include "gui/GUISlider.h"
#include "settings/Options.h"

#include <algorithm>

namespace OptionsPage {

// With 3 choices, a stored 7 gives 2 and a stored -1 gives 0. With no choices the inner max turns
// -1 into 0, because std::clamp needs an upper bound no lower than the lower one.
int ClampIndex(int index, int count) {
    return std::clamp(index, 0, std::max(count - 1, 0));
}

GUISelector* MakeSelector(std::string label, std::vector<std::string> choices, int index,
                          std::function<void(int)> onChange) {
    auto* selector = new GUISelector;
    selector->SetSize(ControlWidth, ControlHeight);
    selector->label = std::move(label);
    int count = static_cast<int>(choices.size());
    selector->SetOptions(choices);
    // Set before the callback is connected, so showing the stored value cannot reach the handler
    // and write it back.
    selector->SetSelectedIndex(ClampIndex(index, count));
    // The selector calls a plain function with a context; the handler lives as long as it does.
    auto* handler = new std::function<void(int)>(std::move(onChange));
    selector->context = handler;
    selector->callback = [](int chosen, void* context) { (*static_cast<std::function<void(int)>*>(context))(chosen); };
    selector->AddDestroyHandler([handler] { delete handler; });
    // Adopting a subtree hands the parent's fill down, so the panel fill is set again each frame.
    selector->onFrame = [selector] { selector->fillColor = SelectorFill; };
    return selector;
}

GUICheckbox* MakeCheckbox(std::string label, bool checked, std::function<void(bool)> onChange) {
    auto* box = new GUICheckbox;
    box->SetSize(ControlWidth, ControlHeight);
    box->label = std::move(label);
    box->framed = true;
    box->checked = checked;
    box->onLeftPress = [box, onChange = std::move(onChange)] { onChange(box->checked); };
    return box;
}

GUICheckbox* MakeSettingBox(int id, std::string label, bool (Options::*get)() const, void (Options::*set)(bool)) {
    // The getter runs only here, so a setting changed elsewhere later does not move the tick.
    GUICheckbox* box =
        MakeCheckbox(std::move(label), (StoredOptions().*get)(), [set](bool checked) { (StoredOptions().*set)(checked); });
    box->id = id;
    return box;
}

GUISelector* MakeSettingSelector(int id, std::string label, std::vector<std::string> choices,
                                 int (Options::*get)() const, void (Options::*set)(int)) {
    GUISelector* selector = MakeSelector(std::move(label), std::move(choices), (StoredOptions().*get)(),
                                         [set](int index) { (StoredOptions().*set)(index); });
    selector->id = id;
    return selector;
}

GUISlider* MakeSlider(std::string label, int minimum, int maximum, int value, std::function<void(int)> whileShown) {
    auto* slider = new GUISlider;
    slider->SetSize(ControlWidth, ControlHeight);
    slider->SetLabel(std::move(label));
    slider->SetRange(minimum, maximum);
    slider->value = std::clamp(value, minimum, maximum);
    // Runs on each draw, whether or not the slider moved, so whileShown must bear being called
    // repeatedly with the same value.
    slider->onAfterDraw = [slider, whileShown = std::move(whileShown)] { whileShown(slider->GetValue()); };
    return slider;
}

GUILinearLayout* AddColumn(GUIControl& page) {
    auto* column = new GUILinearLayout(1);
    column->SetRect(ColumnX, ColumnY, ControlWidth, ColumnHeight);
    column->SetSpacing(ColumnSpacing);
    page.AddChild(column, true);
    return column;
}

// Asks Main on each call, so handlers need not hold a pointer; Main must already have its options.
Options& StoredOptions() {
    return *Main::GetInstance()->GetOptions();
}

void RelayoutGameScreen() {
    if (GameScreen* screen = Main::GetInstance()->GetGameScreen())
        screen->UpdateLayout();
}

} // namespace OptionsPage
