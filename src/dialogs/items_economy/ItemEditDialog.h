#pragma once
#include "gui/GUIDialog.h"
#include "world/Position.h"

#include <string>

// The "Edit Item" window (GUI id 397) of a container item: its label, icon and autoloot kind. So
// far its smallest form, the titled window holding what it edits; its text box, icon choice,
// autoloot list and buttons come with the dialog.
class ItemEditDialog : public GUIDialog {
public:
    static constexpr int WindowId = 397;
    static constexpr int Width = 380;
    static constexpr int Height = 480;

    ItemEditDialog(Position position, std::string label, int labelNumber, std::string autoloot)
        : position(position), label(std::move(label)), labelNumber(labelNumber), autoloot(std::move(autoloot)) {
        id = WindowId;
        SetRect(0, 0, Width, Height);
        SetTitle("Edit Item");
    }

    Position position;
    std::string label;
    int labelNumber;
    std::string autoloot;
};
