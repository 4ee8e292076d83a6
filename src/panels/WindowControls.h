#pragma once
#include <memory>
#include <utility>
#include <vector>

class GUIControl;
class KGUI;

// The controls of one window by id, each found through the interface once while that window stays
// open: a window that sets many of its controls on every message reaches them in a few steps. The
// window tells when it is destroyed, so nothing found in it is handed out after; one taken out of
// the interface is looked for again. For windows whose controls with ids live as long as they do.
class WindowControls {
public:
    explicit WindowControls(int windowId) : windowId(windowId) {}

    // The control of that id in the open window (the window itself for its own id), or nullptr.
    GUIControl* Find(KGUI& gui, int id);

private:
    int windowId;
    // The window the controls were found in; set to null by the window's destruction. Shared with
    // that window's destroy handler, which outlives this object when the window does.
    std::shared_ptr<GUIControl*> window;
    std::vector<std::pair<int, GUIControl*>> found;
};
