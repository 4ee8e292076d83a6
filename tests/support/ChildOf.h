#pragma once
#include "gui/GUIControl.h"

// The first direct child of the parent that is a T, or null.
template <typename T> T* FirstChildOf(const GUIControl& parent) {
    for (GUIControl* child : parent.children)
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    return nullptr;
}
