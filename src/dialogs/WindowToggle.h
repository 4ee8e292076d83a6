#pragma once
#include <functional>

class GUIDialog;
class KGUI;

// Removes and deletes the window of that id at once when it is open; true when it was. A window
// that is closing (its "Close" pressed earlier in the same pump) is closed for every later event:
// it goes at once and counts as closed, so that the toggle after it opens a new one. Called from a
// press inside the interface's input walk, the deletion waits for the walk's end (KGUI), so a
// window's own button may take it away.
bool RemoveOpenWindow(KGUI& gui, int id);

// The toggle of a library window: the open one goes at once (true); otherwise the made one is
// added on top and centred.
bool ToggleWindow(KGUI& gui, int id, const std::function<GUIDialog*()>& make);
