/*
 * Draws a check box and keeps radio groups consistent. Boxes enter themselves by name in a shared
 * map of lists; checking one walks its list and unchecks the rest. The lists hold plain pointers,
 * so a box has to leave its list when it changes group or is destroyed.
 */
#include "gui/GUICheckbox.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/Texture.h"
#include "gui/GUITheme.h"

namespace {
constexpr int BoxSize = 15;
constexpr uint32_t CheckedFill = 0x80808080;
} // namespace

std::map<std::string, std::list<GUICheckbox*>>& CheckboxGroups() {
    static std::map<std::string, std::list<GUICheckbox*>> groups;
    return groups;
}

// Without this a later walk through the group would reach a deleted box.
GUICheckbox::~GUICheckbox() {
    if (!group.empty())
        CheckboxGroups()[group].remove(this);
}

void GUICheckbox::UncheckOthers() {
    // Unchecking a member only sets its flag, so the list stays as it is during the walk.
    for (GUICheckbox* member : CheckboxGroups()[group]) {
        if (member != this)
            member->SetChecked(false, true);
    }
}

// fromGroup marks the calls made by UncheckOthers: they may uncheck a group member, which is
// otherwise refused, and they start no further walk. Clicking B while A is checked sets B, which
// then calls A with (false, true).
void GUICheckbox::SetChecked(bool newChecked, bool fromGroup) {
    if (!group.empty() && checked && !newChecked && !fromGroup)
        return;
    checked = newChecked;
    if (!fromGroup && newChecked && !group.empty())
        UncheckOthers();
}

// An empty name only leaves the old group. Joining unchecks nobody, and joining the same group
// again moves the box to the end of its list.
void GUICheckbox::SetGroup(std::string name) {
    std::string old = group;
    group = std::move(name);
    if (!old.empty())
        CheckboxGroups()[old].remove(this);
    if (!group.empty())
        CheckboxGroups()[group].push_back(this);
}

GUICheckbox* GUICheckbox::GetCheckedInGroup(const std::string& name) {
    // Uses find, since the index operator would make an entry for every name asked about.
    auto found = CheckboxGroups().find(name);
    if (found == CheckboxGroups().end())
        return nullptr;
    for (GUICheckbox* member : found->second) {
        if (member->checked)
            return member;
    }
    return nullptr;
}

void GUICheckbox::SetIcon(int sprite) {
    icon = sprite;
}

void GUICheckbox::SetStateIcons(int uncheckedSprite, int checkedSprite) {
    uncheckedIcon = uncheckedSprite;
    checkedIcon = checkedSprite;
}

void GUICheckbox::OnPress(int px, int py) {
    // Unframed, only the box itself reacts, from x to x + 15 inclusive, and a click on the label
    // does nothing.
    if (!framed && (px < x || px > x + BoxSize || py < y || py > y + BoxSize))
        return;
    SetChecked(!checked, false);
}

void GUICheckbox::Draw() {
    KGraphics* graphics = GetGraphics();
    GUITheme* theme = GetTheme();
    if (framed)
        theme->DrawFrame(graphics, x, y, requestedWidth, requestedHeight, lightColor, darkColor, fillColor,
                         GUIFrameKind::CheckBoxFrame, 0);
    int boxX = framed ? x + 10 : x;
    int boxY = framed ? y + 5 : y;
    theme->DrawFrame(graphics, boxX, boxY, BoxSize, BoxSize, lightColor, darkColor, checked ? CheckedFill : 0,
                     GUIFrameKind::CheckBox, 0);
    int labelX = framed ? x + 35 : x + 25;
    SpriteStore* sprites = window->GetSpriteStore();
    if (icon > 0) {
        if (Texture* texture = sprites->GetTexture(icon)) {
            graphics->DrawSprite(texture, labelX, y);
            // The label moves right only when the icon's texture was found.
            labelX += texture->width;
        }
    }
    int stateIcon = 0;
    if (uncheckedIcon > 0 && !checked)
        stateIcon = uncheckedIcon;
    else if (checkedIcon > 0 && checked)
        stateIcon = checkedIcon;
    if (stateIcon > 0) {
        // The 7 is half the box size rounded down, which centres the icon: one 21 wide starts at
        // boxX - 10 + 7, three pixels left of the box, and ends three pixels right of it.
        if (Texture* texture = sprites->GetTexture(stateIcon))
            graphics->DrawSprite(texture, boxX - texture->width / 2 + 7, boxY - texture->height / 2 + 7);
    }
    Color colour = Color::FromValue(textColor);
    graphics->DrawText(label, labelX, framed ? y + 5 : y + 2, &colour, true, nullptr);
}
