#include "gui/KGUI.h"

// The controls these keys act on, text boxes and select lists, are widgets of their own; the
// tree holds none of them yet, so each key finds nothing to act on.

void KGUI::MoveFocus() {}

void KGUI::StepFocusedList(int) {}

void KGUI::EditFocusedTextbox(int, int, bool, bool) {}

void KGUI::TypeAheadFocusedList(int, int) {}
