#include "panels/WindowControls.h"

#include "gui/GUIControl.h"
#include "gui/KGUI.h"

#include <algorithm>

GUIControl* WindowControls::Find(KGUI& gui, int id) {
    GUIControl* open = window ? *window : nullptr;
    // A window of the interface is a child of its root, as KGUI::FindWindow finds one.
    if (!open || open->parent != gui.root) {
        open = gui.FindWindow(windowId);
        if (!open)
            return nullptr;
        window = std::make_shared<GUIControl*>(open);
        found.clear();
        open->AddDestroyHandler([watched = std::weak_ptr<GUIControl*>(window)] {
            if (std::shared_ptr<GUIControl*> held = watched.lock())
                *held = nullptr;
        });
    }
    auto known =
        std::find_if(found.begin(), found.end(), [id](const auto& entry) { return entry.first == id; });
    if (known != found.end())
        return known->second;
    // A control not there yet is not remembered as missing: it may be added later.
    GUIControl* control = open->FindById(id);
    if (control)
        found.emplace_back(id, control);
    return control;
}
