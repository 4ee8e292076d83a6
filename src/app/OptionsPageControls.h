#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GUICheckbox;
class GUIControl;
class GUILinearLayout;
class GUISelector;
class GUISlider;
class Options;

// What the options window's pages share: the builders of their 392 by 25 controls, each showing
// the stored setting when built and reporting the player's changes to a handler, and the
// settings object and game screen they act on.
namespace OptionsPage {

constexpr int ControlWidth = 392;
constexpr int ControlHeight = 25;
constexpr int ColumnX = 20;
constexpr int ColumnY = 65;
constexpr int ColumnHeight = 500;
constexpr int ColumnSpacing = 5;
constexpr uint32_t SelectorFill = 0x1e000000;

// The index a selector of count choices shows for a stored value: out-of-range values (a
// hand-edited file) show the nearest choice.
int ClampIndex(int index, int count);
// A selector showing choice index (clamped); onChange hears every step of its arrows.
GUISelector* MakeSelector(std::string label, std::vector<std::string> choices, int index,
                          std::function<void(int)> onChange);
// A check box that toggles when clicked anywhere on it; onChange hears the new state.
GUICheckbox* MakeCheckbox(std::string label, bool checked, std::function<void(bool)> onChange);
// A check box with that id showing a bool setting and storing every change through the setter.
GUICheckbox* MakeSettingBox(int id, std::string label, bool (Options::*get)() const, void (Options::*set)(bool));
// A selector with that id (0: none) showing an int setting as the index of its choice and storing
// the chosen index through the setter.
GUISelector* MakeSettingSelector(int id, std::string label, std::vector<std::string> choices,
                                 int (Options::*get)() const, void (Options::*set)(int));
// A slider over [minimum, maximum] starting at value; whileShown hears its value (clamped to
// the range) every frame in which it is drawn.
GUISlider* MakeSlider(std::string label, int minimum, int maximum, int value, std::function<void(int)> whileShown);
// The page's column of controls at (20, 65) from the page origin, spacing 5.
GUILinearLayout* AddColumn(GUIControl& page);

Options& StoredOptions();
// Lays the game screen out again when one exists.
void RelayoutGameScreen();

} // namespace OptionsPage
