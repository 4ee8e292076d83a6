#pragma once
#include "gui/GUIControl.h"

#include <memory>
#include <vector>

class GUIButton;
class GUISelect;
class KeybindAction;
class Options;

// The options window's Hotkeys page: the space bar's action, two switches, and every bindable
// action grouped by category with its key combinations. A double click, "Change" or "Add" starts
// a capture: the next bindable key, with the modifiers held, becomes the row's combination and is
// taken away from any other action that had it. The page edits the global binding records in
// place; they reach talvrin.ini when the window closes.
class OptionsHotkeysControl : public GUIControl {
public:
    static constexpr int SpacebarToggleTargets = 1;
    static constexpr int SpacebarRotate = 2;

    explicit OptionsHotkeysControl(Options& options);
    void Draw() override;
    void OnKeyDown(int key) override;
    bool CapturesKeys() const override { return IsCapturing(); }

    void InitHotkeyBindings();
    // Rebuilds the rows from the records, keeping the scroll position and the selected index; a
    // running capture moves with its row, or ends when the row is gone.
    void FillList();
    // Selects, shows and starts capturing the action's first row, and takes the keyboard. An
    // action without a row selects the first row and ends any running capture.
    void SelectAction(KeybindAction* action);
    // Binds key plus the modifiers held now to the row's action and ends the capture; an adding
    // capture on an action with no free place binds and takes nothing.
    void ApplyBinding(int row, KeybindAction* action, int key);
    // Restores every default once the player confirms.
    void ResetAllMappings();

    // The action a row edits and which of its three combinations; null for a category row.
    struct RowBinding {
        KeybindAction* action = nullptr;
        int combo = 0;
    };
    RowBinding BindingOf(int row) const;
    bool IsCapturing() const { return captureRow >= 0; }

    GUISelect* list = nullptr;
    GUIButton* eraseButton = nullptr;
    GUIButton* resetButton = nullptr;
    GUIButton* resetAllButton = nullptr;
    GUIButton* changeButton = nullptr;
    GUIButton* addButton = nullptr;
    // The row waiting for a key, -1 while no capture runs.
    int captureRow = -1;
    // The running capture adds a combination instead of replacing the row's.
    bool addMode = false;

private:
    void StartCapture(int row, bool adding);
    void EndCapture();
    // Ends a capture without binding: its row shows the action's combinations again.
    void CancelCapture();
    void Erase();
    void Reset();
    void UpdateButtons();

    std::vector<RowBinding> rowBindings;
    // Expires with the page, for the confirmation that may outlive it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
