/*
 * Reports what holds the keyboard and applies keys to the focused text box or select list, all
 * through the shared focus pointer. KeyboardNow only reads it, by way of KeyFocus, so a focus in a
 * closing window counts as none, while MoveFocus changes it. The other methods test the class of
 * the focus themselves and do nothing on a mismatch.
 */
#include "gui/KGUI.h"

#include "gui/GUIControl.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
#include "gui/GUITextbox.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <list>
#include <string>

KeyboardFacts KGUI::KeyboardNow() {
    KeyboardFacts facts;
    // Found before the focus is looked at, so that the early return without a focus still carries
    // it.
    facts.bindingsHeld =
        std::any_of(root->children.begin(), root->children.end(), [](const GUIControl* window) {
            auto* dialog = dynamic_cast<const GUIDialog*>(window);
            return dialog != nullptr && dialog->holdsBindings && !dialog->IsClosing();
        });
    const GUIControl* holder = KeyFocus();
    if (holder == nullptr)
        return facts;
    facts.holderId = holder->id;
    // Asked before the class, so that a text box or list that captures keys is reported as
    // Capture.
    if (holder->CapturesKeys())
        facts.holder = KeyHolder::Capture;
    else if (dynamic_cast<const GUITextbox*>(holder) != nullptr)
        facts.holder = KeyHolder::TextBox;
    else if (dynamic_cast<const GUISelect*>(holder) != nullptr)
        facts.holder = KeyHolder::List;
    else
        facts.holder = KeyHolder::Other;
    return facts;
}

// After the last box the focus leaves the text boxes, so that the next Tab starts again at the
// first one.
void KGUI::MoveFocus() {
    GUIControl* current = dynamic_cast<GUITextbox*>(focus);
    std::list<GUIControl*> controls;
    root->GetDescendants(controls);
    // Without a focused text box the search is open from the start. With boxes A, B (hidden) and
    // C, the focus goes from A to C, then to none, then to A.
    bool passedCurrent = current == nullptr;
    for (GUIControl* control : controls) {
        if (control == current) {
            passedCurrent = true;
            continue;
        }
        // A box in a hidden or closing window is as unreachable as a hidden box.
        if (passedCurrent && dynamic_cast<GUITextbox*>(control) != nullptr &&
            !control->HasFlagInChain(GUIControlFlag::Hidden) && !control->IsInClosing()) {
            focus = control;
            return;
        }
    }
    focus = nullptr;
}

void KGUI::StepFocusedList(int key) {
    auto* list = dynamic_cast<GUISelect*>(focus);
    if (list == nullptr) {
        return;
    }
    if (key == SDLK_UP) {
        list->SelectPrevious();
    } else if (key == SDLK_DOWN) {
        list->SelectNext();
    }
}

void KGUI::EditFocusedTextbox(int key, int character, bool ctrl, bool shift) {
    if (auto* box = dynamic_cast<GUITextbox*>(focus)) {
        box->ApplyKey(key, character, ctrl, shift, arrowKeysToGame);
    }
}

void KGUI::TypeAheadFocusedList(int key, int character) {
    auto* list = dynamic_cast<GUISelect*>(focus);
    if (key == 0 && list != nullptr && !list->HasFlag(GUIControlFlag::Disabled)) {
        // Only the low byte is passed on: 0x141 becomes 0x41, the letter A.
        list->TypeAhead(std::string(1, static_cast<char>(character & 0xff)));
    }
}
