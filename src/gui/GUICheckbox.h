#pragma once
#include "gui/GUIControl.h"

#include <list>
#include <map>
#include <string>

// A 15 by 15 box with a label to its right, optionally an icon between them and a state icon
// inside the box. Boxes that share a group name act as radio buttons: a click checks one and
// unchecks the others, and a checked member cannot be unchecked by a click.
class GUICheckbox : public GUIControl {
public:
    GUICheckbox() = default;
    ~GUICheckbox() override;

    void SetChecked(bool checked, bool fromGroup);
    void SetGroup(std::string name);
    // The first checked member of the group in joining order; null when none is checked or the
    // name was never used.
    static GUICheckbox* GetCheckedInGroup(const std::string& name);
    void SetIcon(int sprite);
    void SetStateIcons(int uncheckedSprite, int checkedSprite);

    void Draw() override;
    void OnPress(int x, int y) override;

    std::string label;
    std::string group;
    // Draws a frame around the whole control, moves the box by (10, 5) and makes the whole
    // control clickable.
    bool framed = false;
    bool checked = false;
    int icon = 0;
    int uncheckedIcon = 0;
    int checkedIcon = 0;

private:
    void UncheckOthers();
};

// Members of each radio group in joining order; the boxes are not owned. Entries are made
// when a name is first joined or left and are never erased.
std::map<std::string, std::list<GUICheckbox*>>& CheckboxGroups();
