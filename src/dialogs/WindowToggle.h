#pragma once
#include <functional>

class GUIDialog;
class KGUI;

// Removes and deletes the window of that id at once when it is open; true when it was. A window
// whose removal is queued is still the one the player sees, until the frame: it goes at once too,
// and counts as open, so that its "Close" and the toggle in one pump leave it closed. Called from a
// press inside the interface's input walk, the deletion waits for the walk's end (KGUI), so a
// window's own button may take it away.
bool RemoveOpenWindow(KGUI& gui, int id);

// The toggle of a library window: the open one goes at once; otherwise the made one is added on
// top and centred.
void ToggleWindow(KGUI& gui, int id, const std::function<GUIDialog*()>& make);
