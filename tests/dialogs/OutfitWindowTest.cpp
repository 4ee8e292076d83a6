// The Character Builder: its addon and lock rules as tables, what the tabs change, what Save
// sends, how the server's look is taken, and the preview's walk.
#include "dialogs/items_economy/OutfitWindow.h"

#include "GuiTestWindow.h"
#include "WalkingLook.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUITab.h"
#include "gui/GUIText.h"
#include "panels/ColorPicker.h"
#include "panels/GUITextFrame.h"
#include "panels/OutfitGrid.h"
#include "panels/OutfitPreview.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Exercises the outfit window both through its methods and through simulated clicks, with lists of
// callbacks recording the looks it sends and the pages it opens. Looks, hair and beards are added
// first, the window is then opened, and a current look is set whose ids decide which locks apply
// and what the grid marks. Tabs redirect the same grid and palette to different fields of that
// look. Changes to flags and selection are read after a drawn frame, and a window that was closed
// stays until the next frame, which the reopening test relies on.
constexpr int StandardLook = 4780;
// Worn with hair and beard locked, this look gives no lock reason, and saving it sends both as 0.
constexpr int SpecialLook = 10139;

using Entry = OutfitWindow::LookEntry;

class OutfitWindowTest : public testing::Test {
protected:
    // Entries are added to those already held, so a test that calls this in a loop has to clear
    // the looks first. They go in before OpenWindow because a grid already built does not take up
    // later additions.
    OutfitWindow& Open(std::vector<Entry> outfits, std::vector<Entry> hair = {}, std::vector<Entry> beards = {}) {
        for (const Entry& entry : outfits)
            builder.AddOutfit(entry);
        for (const Entry& entry : hair)
            builder.AddHairStyle(entry);
        for (const Entry& entry : beards)
            builder.AddBeard(entry);
        builder.OpenWindow();
        return builder;
    }
    void Frame() { test.gui.Draw(); }
    // Calls the tab's press handler directly, without the mouse or a frame. A missing id or a
    // control of another type gives null and fails here, but only this helper returns, not the
    // test.
    void PressTab(int id) {
        auto* tab = dynamic_cast<GUITab*>(test.gui.FindControl(id));
        ASSERT_NE(tab, nullptr) << id;
        tab->onLeftPress();
    }

    GuiTestWindow test{1024, 768};
    std::vector<Outfit> sent;
    std::vector<std::string> pages;
    // The callbacks write to the two lists above, which are declared first and so outlive the
    // window.
    OutfitWindow builder{test.window, {[this](const Outfit& outfit) { sent.push_back(outfit); },
                                       [this](const std::string& page) { pages.push_back(page); }}};
};

struct MaskCase {
    int addons;
    uint8_t exclusive;
    std::vector<uint8_t> masks;
};

TEST(OutfitAddonMasks, HoldAtMostOneExclusiveLayer) {
    // Each bit of a mask is one addon, and two exclusive bits may not be set together. With three
    // addons and 0b011 the masks 3 and 7 drop out, as both hold bits 0 and 1; with 0b110 it is 6
    // and 7. A bit beyond the addon count, as 0b100 with two addons, changes nothing.
    const std::vector<MaskCase> cases = {
        {0, 0, {0}},
        {2, 0, {0, 1, 2, 3}},
        {3, 0b011, {0, 1, 2, 4, 5, 6}},
        {3, 0b110, {0, 1, 2, 3, 4, 5}},
        {2, 0b100, {0, 1, 2, 3}},
    };
    for (const MaskCase& c : cases)
        EXPECT_EQ(OutfitWindow::GetAddonMasks(c.addons, c.exclusive), c.masks) << c.addons << " " << int(c.exclusive);
    // Twelve addons are cut to eight, as many as the mask's bits: 2 to the 8th gives 256 masks,
    // the last being 255.
    std::vector<uint8_t> all = OutfitWindow::GetAddonMasks(12, 0);
    ASSERT_EQ(all.size(), 256u) << "at most eight layers";
    EXPECT_EQ(all.back(), 255);
    // With all eight exclusive, what remains is the empty mask and eight single layers.
    EXPECT_EQ(OutfitWindow::GetAddonMasks(8, 0xff).size(), 9u);
}

TEST_F(OutfitWindowTest, AddonsCycleBothWaysAndWrapAround) {
    Open({{StandardLook, 0, 2, 0}});
    builder.SetCurrentLook(Outfit{StandardLook}, true);
    Frame();
    EXPECT_FALSE(builder.GetPreview()->leftArrow->HasFlag(GUIControlFlag::Hidden)) << "the outfit has addons";
    std::vector<int> seen;
    // Two free addons give the masks 0 to 3. Starting at 0, five steps forward pass 1, 2, 3, wrap
    // to 0 and end at 1, so the two steps back below go to 0 and then wrap to 3.
    for (int i = 0; i < 5; ++i) {
        builder.GetPreview()->rightArrow->Click(0, 0);
        seen.push_back(builder.GetLook().layerMask);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));
    builder.CycleAddons(false);
    builder.CycleAddons(false);
    EXPECT_EQ(builder.GetLook().layerMask, 3) << "back from the first is the last";
    Outfit unknownMask{StandardLook};
    // Two addons never produce 64, so there is no position to step back from; the result is 0 even
    // in the backward direction, not the last mask.
    unknownMask.layerMask = 64;
    builder.SetCurrentLook(unknownMask, true);
    builder.CycleAddons(false);
    EXPECT_EQ(builder.GetLook().layerMask, 0) << "a mask not in the list goes to the first";
}

struct LockCase {
    const char* name;
    Entry outfit;
    Entry hair;
    Entry beard;
    std::string reason;
    bool shop;
};

TEST_F(OutfitWindowTest, LocksExplainThemselvesAndKeepSaveDisabled) {
    // Entries read as id, achievement points, addon count, lock code. When several parts are
    // locked a single reason is shown: the hair's comes before the beard's. Code 4 gives the shop
    // text for an outfit, but for hair it gives none, so that row reports the beard's lock
    // instead.
    const std::vector<LockCase> cases = {
        {"free", {StandardLook}, {1}, {2}, "", false},
        {"achievements", {StandardLook, 150, 0, 2}, {1}, {2}, "This outfit requires 150 achievement points.", false},
        {"premium", {StandardLook, 0, 0, 1}, {1}, {2}, "This outfit requires active Premium Time on your account.", false},
        {"quest", {StandardLook, 0, 0, 3}, {1}, {2}, "This outfit can be obtained from a quest, task or item.", false},
        {"shop", {StandardLook, 0, 0, 4}, {1}, {2}, "This outfit can be purchased from the Premium Shop.", true},
        {"hair", {StandardLook}, {1, 20, 0, 2}, {2, 0, 0, 1}, "This hair requires 20 achievement points.", false},
        {"beard", {StandardLook}, {1, 0, 0, 4}, {2, 0, 0, 1},
         "This beard requires active Premium Time on your account.", false},
        {"beard from a quest", {StandardLook}, {1}, {2, 0, 0, 3}, "This beard can be obtained from a quest, task or item.",
         false},
        {"a special look has no hair", {SpecialLook}, {1, 0, 0, 1}, {2, 0, 0, 1}, "", false},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the entries of earlier rows would remain, and the same id would be found
        // with another row's lock.
        builder.ClearLooks();
        Open({c.outfit}, {c.hair}, {c.beard});
        Outfit worn{static_cast<int32_t>(c.outfit.id)};
        // Hair 1 and beard 2 are the ids used in each row of the table, so the locks checked are
        // those of the parts worn.
        worn.secondValue = 1;
        worn.thirdValue = 2;
        builder.SetCurrentLook(worn, true);
        Frame();
        EXPECT_EQ(builder.LockReason(), c.reason);
        EXPECT_EQ(builder.GetLockFrame()->HasFlag(GUIControlFlag::Hidden), c.reason.empty());
        EXPECT_EQ(builder.GetLockFrame()->GetText()->text, c.reason);
        EXPECT_EQ(builder.GetLockFrame()->GetText()->textColor, 0xff6464ffu) << "in red, not the theme's colour";
        EXPECT_EQ(builder.GetSaveButton()->HasFlag(GUIControlFlag::Disabled), !c.reason.empty());
        // The inner frame is the link to the shop, shown only for the outfit that is sold there.
        EXPECT_EQ(!builder.GetLockFrame()->GetFrame()->HasFlag(GUIControlFlag::Hidden), c.shop);
    }
    // The last row leaves this frame hidden, but calling Click directly runs its handler all the
    // same.
    builder.GetLockFrame()->GetFrame()->Click(0, 0);
    EXPECT_EQ(pages, std::vector<std::string>{"https://account.talvrinonline.com/shop"});
}

TEST_F(OutfitWindowTest, TabsChooseTheColourTheGridAndThePalette) {
    Open({{StandardLook}, {4812, 0, 0, 3}}, {{1}, {2}}, {{3}});
    GUIDialog* dialog = builder.GetDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, "Character Builder");
    EXPECT_EQ(dialog->x, 112);
    EXPECT_EQ(builder.GetColourTarget(), OutfitWindow::BodyColour);
    EXPECT_EQ(builder.GetGrid()->GetEntries().size(), 2u);
    PressTab(195);
    EXPECT_EQ(builder.GetColourTarget(), OutfitWindow::HairColour);
    // Two outfits and two hair styles give equal counts, so it is the pick of style 2 below,
    // landing in secondValue, that shows the grid has changed its contents.
    EXPECT_EQ(builder.GetGrid()->GetEntries().size(), 2u);
    builder.GetPicker()->SetValue(42);
    Frame();
    EXPECT_EQ(builder.GetLook().colour1, 42) << "the palette writes the hair colour";
    builder.GetGrid()->onPick(2);
    EXPECT_EQ(builder.GetLook().secondValue, 2) << "the grid picks the hair style";
    Frame();
    EXPECT_EQ(builder.GetGrid()->selectedLookId, 2u);
    PressTab(193);
    EXPECT_EQ(builder.GetColourTarget(), OutfitWindow::SkinIndex);
    // The skin tab gives the palette its own cells; the one in the top left corner has index 0.
    EXPECT_EQ(builder.GetPicker()->IndexAt(builder.GetPicker()->x + 1, builder.GetPicker()->y + 1), 0);
    PressTab(194);
    // The same handler that wrote secondValue on the hair tab writes thirdValue here: the active
    // tab decides which field a pick sets.
    builder.GetGrid()->onPick(3);
    EXPECT_EQ(builder.GetLook().thirdValue, 3);
    Outfit special{SpecialLook};
    builder.SetCurrentLook(special, true);
    Frame();
    EXPECT_TRUE(builder.GetGrid()->HasFlag(GUIControlFlag::Disabled)) << "a special look has no beard";
    // The special look is still worn, but the outfit tab stays usable, otherwise there would be no
    // way back to another look.
    PressTab(32);
    Frame();
    EXPECT_FALSE(builder.GetGrid()->HasFlag(GUIControlFlag::Disabled));
}

// A window lying over the grid takes the release there: the look under it is not picked, neither
// by a press begun on the grid nor by a click on that window.
TEST_F(OutfitWindowTest, AWindowOverTheGridTakesTheClick) {
    Open({{StandardLook}, {4812}});
    Frame();
    const std::vector<OutfitGridEntry>& entries = builder.GetGrid()->GetEntries();
    ASSERT_EQ(entries.size(), 2u);
    // The bounds of the entries are read after a frame has laid them out.
    auto middle = [&entries](size_t k) {
        return std::pair<int, int>{static_cast<int>(entries[k].left + entries[k].right) / 2,
                                   static_cast<int>(entries[k].top + entries[k].bottom) / 2};
    };
    const auto [ax, ay] = middle(0);
    const auto [bx, by] = middle(1);
    // The ids are copied, since entries refers to the grid's own list and not to a snapshot.
    const uint32_t lookA = entries[0].lookId;
    const uint32_t lookB = entries[1].lookId;
    auto click = [this](int x, int y) {
        test.gui.OnMouseMove(x, y);
        Frame();
        test.gui.OnMouseDown(x, y, 0);
        test.gui.OnMouseUp(x, y, 0);
    };
    // Starts on B so that the click on A has something to change; it proves that a plain click
    // picks before the covered cases are tried.
    builder.SetCurrentLook(Outfit{static_cast<int>(lookB)}, true);
    click(ax, ay);
    ASSERT_EQ(builder.GetLook().look, lookA);

    // Pressing brings the outfit window to the front: the other window opens during the hold.
    test.gui.OnMouseMove(ax, ay);
    Frame();
    test.gui.OnMouseDown(ax, ay, 0);
    auto* cover = new GUIDialog;
    // A 40 x 40 window centred on look B, leaving A, where the press began, outside its centre.
    cover->SetRect(bx - 20, by - 20, 40, 40);
    test.gui.AddControl(cover, true);
    Frame();
    test.gui.OnMouseUp(bx, by, 0);
    EXPECT_EQ(builder.GetLook().look, lookA) << "released on the window over look B";
    click(bx, by);
    EXPECT_EQ(builder.GetLook().look, lookA) << "clicked on the window over look B";

    test.gui.RemoveControl(cover, true);
    Frame();
    click(bx, by);
    EXPECT_EQ(builder.GetLook().look, lookB) << "the bare grid picks";
}

TEST_F(OutfitWindowTest, SaveSendsTheLookWithoutHairOnSpecialLooksAndAKnownSkin) {
    Open({{StandardLook}, {SpecialLook}});
    Outfit worn{StandardLook};
    worn.secondValue = 5;
    worn.thirdValue = 6;
    builder.SetCurrentLook(worn, true);
    // The look was set with variant 0 and the window holds it as 7; saving turns 7 back into 0, so
    // the default makes the round trip unchanged.
    EXPECT_EQ(builder.GetLook().variant, 7);
    test.Click(*builder.GetSaveButton());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].look, StandardLook);
    EXPECT_EQ(sent[0].secondValue, 5);
    EXPECT_EQ(sent[0].variant, 0) << "the default skin 7 goes out as 0";
    test.gui.Draw();
    builder.OpenWindow();
    worn.look = SpecialLook;
    worn.variant = 3;
    // worn still carries hair 5 and beard 6 from above, so the zeros sent below come from the
    // window. Skin 3 is not the default and goes out as it is.
    builder.SetCurrentLook(worn, true);
    builder.Save();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].secondValue, 0);
    EXPECT_EQ(sent[1].thirdValue, 0);
    EXPECT_EQ(sent[1].variant, 3);
}

TEST_F(OutfitWindowTest, TheServersLookAndASecondMessageWhileOpen) {
    OutfitChoices choices;
    choices.outfits = {{StandardLook, 0, 0, 9}};
    // With the flag off the worn look is ignored altogether: the window starts at look 10 with
    // variant 0, although worn names another look and variant 4.
    choices.flag = false;
    Outfit worn{StandardLook};
    worn.variant = 4;
    builder.Show(choices, &worn);
    EXPECT_EQ(builder.GetLook().look, 10) << "without an outfit the plain look";
    EXPECT_EQ(builder.GetLook().variant, 0);
    EXPECT_EQ(builder.GetOutfits()[0].lockCode, 0) << "an unknown lock is free";
    OutfitGrid* grid = builder.GetGrid();
    // The builder now holds two outfits, yet opening an open window rebuilds nothing: the grid is
    // the same object with its one entry. The current look is still taken, as variant 4 shows.
    builder.AddOutfit({4844});
    builder.OpenWindow();
    builder.SetCurrentLook(worn, true);
    EXPECT_EQ(builder.GetGrid(), grid);
    EXPECT_EQ(grid->GetEntries().size(), 1u) << "opening again leaves the grid";
    EXPECT_EQ(builder.GetLook().variant, 4);
}

TEST_F(OutfitWindowTest, ThePreviewWalksOnTheSpot) {
    WalkingLook walking(test);
    OutfitChoices choices;
    choices.outfits = {{WalkingLook::Look, 0, 0, 0}};
    const Outfit worn{WalkingLook::Look};
    builder.Show(choices, &worn);
    auto frames = walking.QuarterSecondFrames([this] { Frame(); });
    // A preview standing still would fail the first check, and one that did not return to its
    // first picture after two quarters would fail the second.
    EXPECT_NE(frames[0], frames[1]) << "a quarter of a second on, the other walking frame";
    EXPECT_EQ(frames[0], frames[2]) << "half a second on, the first again";
}

TEST_F(OutfitWindowTest, AMessageWhileTheWindowIsClosingBuildsItAnew) {
    OutfitChoices choices;
    choices.outfits = {{StandardLook, 0, 0, 0}};
    const Outfit worn{StandardLook};
    builder.Show(choices, &worn);
    // The serial identifies the window better than its address, which a new window could be given
    // again once the old one is freed.
    const int32_t firstSerial = builder.GetDialog()->serial;
    // Moves the colour target off its default, so that finding BodyColour again at the end shows
    // the state was reset.
    PressTab(195);
    // No frame follows, so the old window is still on its way out when the next message comes.
    // Show must build another one instead of filling the closing one.
    builder.Close();
    choices.outfits.push_back({4844, 0, 0, 0});
    builder.Show(choices, &worn);
    ASSERT_NE(builder.GetDialog(), nullptr);
    EXPECT_NE(builder.GetDialog()->serial, firstSerial);
    EXPECT_EQ(builder.GetGrid()->GetEntries().size(), 2u) << "the new message's outfits";
    EXPECT_EQ(builder.GetColourTarget(), OutfitWindow::BodyColour) << "as a window just built";
    Frame();
    EXPECT_EQ(test.gui.FindWindow(OutfitWindow::WindowId), builder.GetDialog());
}

} // namespace
