// The subclass library: the page of subclass 1 first, spells by mana usage (at most nine), talent
// hover areas only for the talents the pictures show, and a store change returning to page 1.
#include "dialogs/library_social/SubclassWindow.h"

#include "GuiTestWindow.h"
#include "IsolatedConfig.h"
#include "gui/GUIButton.h"
#include "settings/Options.h"
#include "stores/LibraryStore.h"
#include "stores/PlayerStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The icon number is stored as the spell's id. The page's buttons show the same number as their
// sprite, so the tests recognise a spell by it.
SpellInfo Spell(const std::string& name, int vocation, int mana, int icon) {
    SpellInfo spell;
    spell.name = name;
    spell.description = name + " hurts";
    spell.vocation = vocation;
    spell.manaUsage = mana;
    spell.id = icon;
    return spell;
}

TalentInfo Talent(const std::string& name, int maxLevel) {
    TalentInfo talent;
    talent.name = name;
    talent.description = "about " + name;
    talent.maxLevel = maxLevel;
    return talent;
}

class SubclassWindowTest : public testing::Test {
protected:
    IsolatedConfig config;
    Options options;
    // No request sender is given: the tests put spells and talents into the store themselves.
    LibraryStore library{nullptr, options};
    PlayerStore player;
    std::vector<std::string> pages;
    // Last, so that its windows go before the store they follow.
    GuiTestWindow test{1000, 700};
};

TEST_F(SubclassWindowTest, PagesListSpellsByManaAndMarkThePicturedTalents) {
    // Subclass 1 gets three spells, two of them with equal mana, and one spell of subclass 2 that
    // must stay off its page.
    std::vector<SpellInfo> spells = {Spell("Bolt", 1, 5, 301), Spell("Blast", 1, 9, 302), Spell("Aura", 1, 9, 303),
                                     Spell("Other", 2, 50, 304)};
    // Twelve spells for subclass 4, more than the nine a page may show.
    for (int i = 0; i < 12; ++i)
        spells.push_back(Spell("Many" + std::to_string(i), 4, i, 400 + i));
    library.ReplaceEntries(spells);
    TalentTree tree;
    tree.subclass = 1;
    TalentTier plain;
    // "Top", with 15 levels, gets a hover area and "Small", with 5, gets none. In the only-one
    // tier both talents get one, though they have just 3 levels each.
    plain.talents = {Talent("Top", 15), Talent("Small", 5)};
    TalentTier choice;
    choice.onlyOne = true;
    choice.talents = {Talent("Left", 3), Talent("Right", 3)};
    tree.tiers = {plain, choice};
    library.SetTalents({tree});

    auto* window = new SubclassWindow(library, player, [this](const std::string& page) { pages.push_back(page); });
    // Hands the window to the interface, so the test does not delete it.
    test.gui.AddControl(window, true);
    window->CenterOnScreen();
    EXPECT_EQ(window->id, 373);
    // The first number is the subclass shown; later checks read just that one.
    EXPECT_EQ(window->GetPage(), (SubclassDialog::Page{1, 12104, 12118, 12111}));
    std::vector<GUIControl*> controls = window->GetPageControls();
    // The order matters to the indexes below: three spell icons, then the area of "Top", then
    // those of "Left" and "Right".
    ASSERT_EQ(controls.size(), 3u + 1u + 2u);
    std::vector<int> icons;
    for (size_t i = 0; i < 3; ++i)
        icons.push_back(dynamic_cast<GUIButton*>(controls[i])->normalSprite);
    EXPECT_EQ(icons, (std::vector<int>{302, 303, 301})) << "highest mana first; equal mana: the later name first";
    // Positions are taken relative to the window, so they hold wherever it was centred. Icons
    // stand 40 apart: 400, then 440.
    EXPECT_EQ(controls[0]->x - window->x, 400);
    EXPECT_EQ(controls[1]->x - window->x, 440);
    EXPECT_EQ(controls[0]->GetTooltipText(), "Blast hurts");
    EXPECT_EQ(controls[3]->GetTooltipText(), "Top\nabout Top");
    EXPECT_EQ(controls[3]->x - window->x, 480);
    EXPECT_EQ(controls[4]->GetTooltipText(), "Left\nabout Left");
    EXPECT_EQ(controls[5]->x - window->x, 645);
    EXPECT_EQ(controls[5]->y - window->y, 230);

    std::vector<GUIControl*> buttons = window->GetSubclassButtons();
    ASSERT_EQ(buttons.size(), 7u);
    EXPECT_EQ(dynamic_cast<GUIButton*>(buttons[6])->label, "Marksman");
    // Buttons count from 0 and subclasses from 1, so button 3 opens subclass 4.
    test.Click(*buttons[3]);
    EXPECT_EQ(window->GetPage()[0], 4);
    EXPECT_EQ(window->GetPageControls().size(), SubclassDialog::MaxSpellIcons) << "at most nine spells";
    EXPECT_EQ(dynamic_cast<GUIButton*>(buttons[3])->normalSprite, 12010) << "marked";
    library.SetTalents({});
    EXPECT_EQ(window->GetPage()[0], 1) << "a store change returns to the first page";
    // The buttons are fetched again, so the check does not rely on the page change having kept the
    // old ones. The sprite differs from the marked one above, which shows that the mark has left
    // button 3.
    EXPECT_EQ(dynamic_cast<GUIButton*>(window->GetSubclassButtons()[3])->normalSprite, 12009);
}

TEST_F(SubclassWindowTest, SpellsOfEqualManaAndNameKeepTheirPlacesWhenThePageIsBuiltAgain) {
    // The two "Twin" spells differ just in icon, so mana and name cannot order them and the sort
    // has to settle their places the same way each time.
    library.ReplaceEntries({Spell("Twin", 1, 7, 501), Spell("Twin", 1, 7, 502), Spell("Single", 1, 3, 503)});
    auto* window =
        new SubclassWindow(library, player, [this](const std::string& page) { pages.push_back(page); });
    test.gui.AddControl(window, true);
    // Reads the sprites in page order. No talents are set here, so the page holds spell icons
    // alone.
    auto icons = [window] {
        std::vector<int> shown;
        for (GUIControl* control : window->GetPageControls())
            if (auto* icon = dynamic_cast<GUIButton*>(control))
                shown.push_back(icon->normalSprite);
        return shown;
    };
    const std::vector<int> first = icons();
    EXPECT_EQ(first, (std::vector<int>{502, 501, 503}))
        << "equal spells: the later one first, as the reversed sort leaves them";
    // Clicking subclass 1 again builds the same page once more. If ties were left open, 502 and
    // 501 could change places between builds.
    for (int build = 0; build < 3; ++build) {
        test.Click(*window->GetSubclassButtons()[0]);
        EXPECT_EQ(icons(), first) << "build " << build;
    }
}

TEST_F(SubclassWindowTest, ReadGuideOpensTheGuidesPage) {
    auto* window = new SubclassWindow(library, player, [this](const std::string& page) { pages.push_back(page); });
    test.gui.AddControl(window, true);
    // The button is found by its label. If none carried it, nothing would be clicked and the check
    // below would fail on an empty record.
    for (GUIControl* child : window->children)
        if (auto* button = dynamic_cast<GUIButton*>(child); button && button->label == "Read guide")
            test.Click(*button);
    EXPECT_EQ(pages, std::vector<std::string>{"https://wiki.talvrinonline.com/wiki/Guides"});
}

} // namespace
