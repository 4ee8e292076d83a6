/*
 * Checks where a press toggles a GUICheckbox, how boxes that share a group name act as radio
 * buttons, and where the icon and label are drawn. The press and group tests call the boxes
 * directly without a GUI, while the drawing test puts one into a test window. Group membership
 * sits in a registry shared by all boxes, so each group test uses names of its own.
 */
#include "DrawnText.h"
#include "GuiTestWindow.h"

#include "engine/SpriteStore.h"
#include "engine/Texture.h"
#include "gui/GUICheckbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The caller owns the box, and destroying it also takes it out of its group. An empty name leaves
// the box without a group.
std::unique_ptr<GUICheckbox> Box(const std::string& group = "") {
    auto box = std::make_unique<GUICheckbox>();
    box->SetRect(100, 50, 200, 30);
    if (!group.empty())
        box->SetGroup(group);
    return box;
}

} // namespace

TEST(GUICheckbox, PressCountsInsideTheBoxUnlessFramed) {
    struct Case {
        bool framed;
        int x, y;
        bool toggles;
    } cases[] = {
        {false, 115, 65, true},  {false, 100, 50, true}, {false, 116, 50, false},
        {false, 110, 66, false}, {true, 116, 50, true},  {true, 290, 75, true},
    };
    // Unframed, the active square is 16 by 16 from the corner: x 115 is in, 116 is out. Framed, a
    // press at (290, 75), far from the square, counts too.
    for (const Case& c : cases) {
        auto box = Box();
        box->framed = c.framed;
        box->OnPress(c.x, c.y);
        EXPECT_EQ(box->checked, c.toggles) << c.framed << " " << c.x << "," << c.y;
    }
}

TEST(GUICheckbox, BoxWithoutGroupTogglesAndUnchecks) {
    auto box = Box();
    box->OnPress(100, 50);
    box->OnPress(100, 50);
    EXPECT_FALSE(box->checked);
    box->SetChecked(true, false);
    box->SetChecked(false, false);
    EXPECT_FALSE(box->checked);
}

TEST(GUICheckbox, RadioGroupKeepsOneCheckedByClicks) {
    auto a = Box("radio-clicks");
    auto b = Box("radio-clicks");
    auto c = Box("radio-clicks");
    a->SetChecked(true, false);
    // Writing the field directly goes round the group rule, so two boxes are checked here. The
    // press must clear every other member, not just one.
    c->checked = true;
    b->OnPress(100, 50);
    EXPECT_FALSE(a->checked);
    EXPECT_TRUE(b->checked);
    EXPECT_FALSE(c->checked);
    // A second press cannot uncheck a radio button. SetChecked(false) is refused as well, unless
    // its second argument forces it.
    b->OnPress(100, 50);
    EXPECT_TRUE(b->checked);
    b->SetChecked(false, false);
    EXPECT_TRUE(b->checked);
    b->SetChecked(false, true);
    EXPECT_FALSE(b->checked);
    c->SetChecked(true, false);
    a->checked = true;
    b->SetChecked(true, false);
    EXPECT_FALSE(a->checked);
    EXPECT_FALSE(c->checked);
    EXPECT_EQ(GUICheckbox::GetCheckedInGroup("radio-clicks"), b.get());
}

TEST(GUICheckbox, GroupsForgetDeletedAndMovedMembers) {
    auto a = Box("radio-delete");
    auto b = Box("radio-delete");
    b->SetChecked(true, false);
    EXPECT_EQ(GUICheckbox::GetCheckedInGroup("radio-delete"), b.get());
    b.reset();
    EXPECT_EQ(GUICheckbox::GetCheckedInGroup("radio-delete"), nullptr);
    EXPECT_EQ(CheckboxGroups()["radio-delete"].size(), 1u);

    a->SetChecked(true, false);
    a->SetGroup("radio-other");
    EXPECT_EQ(GUICheckbox::GetCheckedInGroup("radio-delete"), nullptr);
    EXPECT_EQ(GUICheckbox::GetCheckedInGroup("radio-other"), a.get());
    a->SetGroup("");
    EXPECT_TRUE(CheckboxGroups()["radio-other"].empty());
    // Outside a group the checked box toggles off again, which shows that the radio rule went with
    // the membership.
    a->OnPress(100, 50);
    EXPECT_FALSE(a->checked);

    // Asking about an unknown group must not create an entry for it, as indexing the map would.
    size_t groups = CheckboxGroups().size();
    EXPECT_EQ(GUICheckbox::GetCheckedInGroup("never-used"), nullptr);
    EXPECT_EQ(CheckboxGroups().size(), groups);
}

TEST(GUICheckbox, JoiningAGroupKeepsTheState) {
    auto a = Box("radio-join");
    a->SetChecked(true, false);
    auto b = Box();
    b->SetChecked(true, false);
    b->SetGroup("radio-join");
    EXPECT_TRUE(a->checked);
    EXPECT_TRUE(b->checked);
    // With two members checked, the one that joined first is reported.
    EXPECT_EQ(GUICheckbox::GetCheckedInGroup("radio-join"), a.get());
}

TEST(GUICheckboxDraw, OneStateIconMatchesTheStateAndTheLabelFollowsTheFrame) {
    GuiTestWindow test;
    InstallFixedFont(test.window);
    test.LoadSprites({SolidImage(9, 9, 0xff0000ff), SolidImage(9, 9, 0xff00ff00)});
    Texture* uncheckedIcon = test.window.GetSpriteStore()->GetTexture(1);
    Texture* checkedIcon = test.window.GetSpriteStore()->GetTexture(2);
    auto* box = new GUICheckbox;
    box->SetRect(100, 50, 200, 20);
    test.gui.AddControl(box, true);
    box->label = "Sound";
    box->SetStateIcons(1, 2);

    // Cuts the position out of each call's text, up to the first ", 9", which is the icon's width.
    // A y that begins with 9 would end the cut too early.
    auto drawnIcons = [&] {
        std::vector<std::string> icons;
        for (const auto& call : test.engine.calls) {
            if (call.op == "DrawTexture")
                icons.push_back((call.texture == checkedIcon ? "checked " : "unchecked ") +
                                call.args.substr(5, call.args.find(", 9") - 5));
        }
        return icons;
    };
    test.gui.Draw();
    EXPECT_EQ(drawnIcons(), (std::vector<std::string>{"unchecked 103, 53"}));
    EXPECT_EQ(DrawnTextsWithoutOutline(test.engine), (std::vector<DrawnText>{{"Sound", 125, 52}}));
    ASSERT_NE(uncheckedIcon, checkedIcon);

    test.engine.Reset();
    box->checked = true;
    box->framed = true;
    test.gui.Draw();
    // The frame moves the icon by (10, 5) and the label by (10, 3).
    EXPECT_EQ(drawnIcons(), (std::vector<std::string>{"checked 113, 58"}));
    EXPECT_EQ(DrawnTextsWithoutOutline(test.engine), (std::vector<DrawnText>{{"Sound", 135, 55}}));
}
