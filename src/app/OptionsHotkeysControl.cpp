// The Hotkeys page: its controls, filling the binding list, capturing a key combination and
// the Erase, Reset and Reset all buttons.
#include "app/OptionsHotkeysControl.h"

#include "app/Main.h"
#include "app/OptionsPageControls.h"
#include "dialogs/library_social/ConfirmDialog.h"
#include "engine/KWindow.h"
#include "gamescreen/StatusText.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"
#include "gui/GUISelect.h"
#include "gui/GUISelector.h"
#include "gui/KGUI.h"
#include "settings/KeybindTable.h"
#include "settings/Keybinds.h"
#include "settings/Options.h"

#include <SDL_keycode.h>

#include <algorithm>

using namespace OptionsPage;

namespace {

// The list ends at 165 + 380 = 545, five above the buttons, and has room for 380 / 20 = 19 rows.
// Moving one value means moving those below it.
constexpr int SettingsX = 20;
constexpr int SpacebarY = 65;
constexpr int DiagonalY = 100;
constexpr int ExhaustY = 130;
constexpr int ListY = 165;
constexpr int ListHeight = 380;
constexpr int RowHeight = 20;
constexpr int ButtonY = 550;
constexpr int ButtonHeight = 22;

struct ButtonPlace {
    const char* label;
    int x;
    int width;
};
constexpr ButtonPlace ErasePlace{"Erase", 20, 60};
constexpr ButtonPlace ResetPlace{"Reset", 85, 60};
constexpr ButtonPlace ResetAllPlace{"Reset all", 145, 80};
constexpr ButtonPlace AddPlace{"Add", 312, 40};
constexpr ButtonPlace ChangePlace{"Change", 352, 60};


// Pairs key with the modifiers down in the main window at the moment of the call. Draw passes key
// 0 to show the modifiers alone; ApplyBinding passes the pressed key and stores the result.
KeyCombo HeldModifiers(int key) {
    KeyCombo combo;
    combo.key = key;
    std::array<int, 3> held = Keybinds::CurrentModifiers(*Main::GetInstance()->GetWindow());
    std::copy(held.begin(), held.end(), std::begin(combo.modifiers));
    return combo;
}

} // namespace

OptionsHotkeysControl::OptionsHotkeysControl(Options& options) {
    // The setting stores 1 or 2 while the selector works with indexes 0 and 1, so both directions
    // convert: index 1 stores 2, and any stored value other than 1 shows as "Rotate character".
    // The handler keeps a pointer to options, which has to outlive the selector.
    GUISelector* spacebar = MakeSelector(
        "Spacebar action", {"Toggle targets", "Rotate character"},
        options.GetSpacebar() == SpacebarToggleTargets ? 0 : 1, [stored = &options](int index) {
            stored->SetSpacebar(index == 0 ? SpacebarToggleTargets : SpacebarRotate);
        });
    spacebar->SetPosition(SettingsX, SpacebarY);
    AddChild(spacebar, true);

    GUICheckbox* diagonal = MakeSettingBox(0, "Two key diagonal walking", &Options::GetDiagonalWalking,
                                           &Options::SetDiagonalWalking);
    diagonal->SetPosition(SettingsX, DiagonalY);
    AddChild(diagonal, true);
    GUICheckbox* exhaust = MakeSettingBox(0, "Show exhaust animations", &Options::GetCooldownAnimations,
                                          &Options::SetCooldownAnimations);
    exhaust->SetPosition(SettingsX, ExhaustY);
    AddChild(exhaust, true);

    InitHotkeyBindings();
}

// The list and all five buttons are created before FillList and UpdateButtons run, because those
// two use the pointers without a null check.
void OptionsHotkeysControl::InitHotkeyBindings() {
    list = new GUISelect;
    list->SetRect(SettingsX, ListY, ControlWidth, ListHeight);
    list->rowHeight = RowHeight;
    // Category rows have no action and ignore the double click. Passing addMode on lets a running
    // Add stay an Add when the player moves it to another row.
    list->onActivate = [this](GUISelectOption& row) {
        if (BindingOf(row.index).action)
            StartCapture(row.index, addMode);
    };
    AddChild(list, true);

    auto makeButton = [this](const ButtonPlace& place, std::function<void()> onPress) {
        auto* button = new GUIButton;
        button->SetText(place.label);
        button->SetRect(place.x, ButtonY, place.width, ButtonHeight);
        button->onClick = [onPress = std::move(onPress)](int, int) { onPress(); };
        AddChild(button, true);
        return button;
    };
    eraseButton = makeButton(ErasePlace, [this] { Erase(); });
    resetButton = makeButton(ResetPlace, [this] { Reset(); });
    resetAllButton = makeButton(ResetAllPlace, [this] { ResetAllMappings(); });
    addButton = makeButton(AddPlace, [this] { StartCapture(list->selected, true); });
    changeButton = makeButton(ChangePlace, [this] { StartCapture(list->selected, false); });

    // Asked for before there are rows, so the list opens on its first row, "Movement".
    list->SetSelected(1);
    FillList();
    UpdateButtons();
}

// rowBindings runs parallel to the list: each item added is paired with one push_back, so a row
// number indexes both. For a category whose first action has combinations 0 and 2, the rows are
// the heading with no action, the action with combo 0, and "name (3)" with combo 2. An item added
// without its push_back would make the rows after it edit the wrong combination.
void OptionsHotkeysControl::FillList() {
    int scroll = list->GetScrollValue();
    int selected = list->selected;
    // Read before rowBindings is cleared, since captureRow refers to the old rows.
    RowBinding captured = BindingOf(captureRow);
    list->Clear();
    rowBindings.clear();
    for (const std::string& category : KeybindCategories) {
        list->AddSimpleItem(category, "");
        rowBindings.push_back({});
        for (KeybindAction* action : KeybindTable) {
            if (action->category != category)
                continue;
            // The first combination gets a row even when it is empty, so an action with nothing
            // bound can still be selected; the second and third get one only when set.
            list->AddItem(action->name, KeybindAction::ComboText(action->combos[0].value_or(KeyCombo{})), 0, "", "",
                          nullptr, nullptr);
            rowBindings.push_back({action, 0});
            for (int place = 1; place < 3; ++place) {
                if (!action->combos[place])
                    continue;
                list->AddItem(action->name + " (" + std::to_string(place + 1) + ")",
                              KeybindAction::ComboText(*action->combos[place]), 0, "", "", nullptr, nullptr);
                rowBindings.push_back({action, place});
            }
        }
    }
    list->selected = selected;
    list->SetScrollValue(scroll);
    // A running capture keeps to its action's row wherever the rebuild put it; with the row gone
    // (its combination was reset) the capture ends.
    if (IsCapturing()) {
        auto row = std::find_if(rowBindings.begin(), rowBindings.end(), [&](const RowBinding& binding) {
            return binding.action == captured.action && binding.combo == captured.combo;
        });
        if (row == rowBindings.end())
            EndCapture();
        else
            captureRow = static_cast<int>(row - rowBindings.begin());
    }
}

OptionsHotkeysControl::RowBinding OptionsHotkeysControl::BindingOf(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= rowBindings.size())
        return {};
    return rowBindings[static_cast<size_t>(row)];
}

void OptionsHotkeysControl::SelectAction(KeybindAction* action) {
    int row = 0;
    // Stops at the action's first row, the one for combination 0. A null action matches the
    // heading in row 0, and an action not found leaves row equal to the row count.
    while (row < static_cast<int>(rowBindings.size()) && rowBindings[static_cast<size_t>(row)].action != action)
        ++row;
    list->SetSelected(row);
    list->ScrollToSelected();
    if (BindingOf(list->selected).action)
        StartCapture(list->selected, addMode);
    else
        CancelCapture();
    window->GetGUI()->focus = this;
}

void OptionsHotkeysControl::StartCapture(int row, bool adding) {
    if (!BindingOf(row).action)
        return;
    // A capture moved to another row gives the row it leaves its combinations back.
    if (IsCapturing() && captureRow != row)
        CancelCapture();
    // adding is a copy, so it survives CancelCapture clearing addMode: an Add carried from row 3
    // to row 7 is still an Add. For the row already being captured, only the mode changes.
    captureRow = row;
    addMode = adding;
    window->GetGUI()->focus = this;
}

void OptionsHotkeysControl::EndCapture() {
    captureRow = -1;
    addMode = false;
}

// SelectAction may call this with no capture running. captureRow is then -1 and the item test has
// to fail, because BindingOf(-1) has no action to read. The text is restored before EndCapture
// forgets the row.
void OptionsHotkeysControl::CancelCapture() {
    if (GUISelectOption* row = list->GetItem(captureRow))
        row->rightText = BindingOf(captureRow).action->BindingsText();
    EndCapture();
}

void OptionsHotkeysControl::Draw() {
    GUIControl::Draw();
    if (IsCapturing()) {
        window->GetGUI()->focus = this;
        if (GUISelectOption* row = list->GetItem(captureRow))
            row->rightText = KeybindAction::ComboText(HeldModifiers(0)) + " Press...";
    }
    // Selection, capture and combinations change in places that do not touch the buttons, so the
    // buttons' state is worked out again on each draw.
    UpdateButtons();
}

void OptionsHotkeysControl::OnKeyDown(int key) {
    if (!IsCapturing())
        return;
    if (key == SDLK_ESCAPE) {
        CancelCapture();
        return;
    }
    // These keys leave the capture running. With Ctrl and then F, the Ctrl press returns here, and
    // F is bound together with the Ctrl that HeldModifiers finds still down.
    if (Keybinds::IsModifierKey(key) || !Keybinds::IsBindableKey(key))
        return;
    ApplyBinding(captureRow, BindingOf(captureRow).action, key);
}

void OptionsHotkeysControl::ApplyBinding(int row, KeybindAction* action, int key) {
    // A double click can carry an adding capture to an action with no free place: the combination
    // would go nowhere, so it is taken from no other action either.
    if (addMode && !action->HasFreeCombo()) {
        CancelCapture();
        return;
    }
    KeyCombo combo = HeldModifiers(key);
    const int32_t* held = combo.modifiers;
    for (KeybindAction* other : KeybindTable) {
        if (other == action || !other->HasCombo(combo.key, held[0], held[1], held[2]))
            continue;
        // A timed line over the game view; without a game screen nothing shows.
        StatusText::Instance()->AddLine("Replaced the key binding for hotkey '" + other->name + "'.");
        for (std::optional<KeyCombo>& place : other->combos) {
            if (place && *place == combo)
                place.reset();
        }
    }
    // The HasFreeCombo check above has to hold here, since the result of find_if is written to
    // without a test for the end. With places 0 and 2 taken, the combination goes to place 1.
    if (addMode) {
        *std::find_if(std::begin(action->combos), std::end(action->combos),
                      [](const std::optional<KeyCombo>& place) { return !place.has_value(); }) = combo;
    } else {
        action->combos[BindingOf(row).combo] = combo;
    }
    // The key is still down: its release, not this press, is the action's next event.
    action->SetPressed(true);
    // The capture ends before the rebuild; FillList would otherwise find the captured row again
    // and keep it waiting for a key.
    EndCapture();
    FillList();
}

// Blanks the row without a rebuild, so the row of a second or third combination stays, empty but
// selectable, until the next FillList leaves it out.
void OptionsHotkeysControl::Erase() {
    RowBinding binding = BindingOf(list->selected);
    if (!binding.action)
        return;
    binding.action->combos[binding.combo].reset();
    list->GetItem(list->selected)->rightText.clear();
}

void OptionsHotkeysControl::Reset() {
    RowBinding binding = BindingOf(list->selected);
    if (!binding.action)
        return;
    binding.action->RestoreDefaults();
    FillList();
}

void OptionsHotkeysControl::ResetAllMappings() {
    // The page may be gone when the player answers.
    std::weak_ptr<bool> page = alive;
    ConfirmDialog::Instance()->OpenWindow("Reset to factory defaults?",
                                          "This will remove all custom keybindings.\nIt can not be undone!",
                                          [this, page] {
                                              // Runs even when the page is gone, because the
                                              // bindings are global. FillList needs this object,
                                              // so it waits for the check.
                                              Keybinds::ResetDefaults();
                                              if (!page.expired())
                                                  FillList();
                                          });
}

void OptionsHotkeysControl::UpdateButtons() {
    RowBinding binding = BindingOf(list->selected);
    bool unusable = IsCapturing() || !binding.action;
    eraseButton->SetFlag(GUIControlFlag::Disabled, unusable);
    resetButton->SetFlag(GUIControlFlag::Disabled, unusable);
    changeButton->SetFlag(GUIControlFlag::Disabled, unusable);
    // For a category row unusable is already true, and the || stops before the null action is
    // read.
    addButton->SetFlag(GUIControlFlag::Disabled, unusable || !binding.action->HasFreeCombo());
    resetAllButton->SetFlag(GUIControlFlag::Disabled, IsCapturing());
}
