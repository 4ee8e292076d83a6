// The item edit window: what it shows of the bag, and the label, icon and autoloot kind it sends.
#include "dialogs/items_economy/ItemEditDialog.h"

#include "FixedFont.h"
#include "GuiTestWindow.h"
#include "ScopedItemTypes.h"
#include "gui/GUIButton.h"
#include "gui/GUIDropdown.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/IconPicker.h"
#include "panels/LabelIcons.h"
#include "world/ItemType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <set>
#include <string>
#include <vector>

namespace {

// Opens the item edit window on given values and checks what reaches its save callback and which
// choices it offers. The callback turns each save into one of these records, which the tests
// compare with the expected position, label and kind. The label carries the icon inside it, so
// there is no separate icon field. The second test saves nothing and reads the icon picker and the
// list of autoloot kinds instead.
struct Sent {
    Position at;
    std::string label;
    std::string autoloot;
};

struct ItemEditDialogTest : ::testing::Test {
    GuiTestWindow test;
    std::vector<Sent> sent;

    void SetUp() override { test.UseFixedWidthFont(fixedGlyphWidth); }

    // The window is created with new and handed to the GUI, and no test deletes it. The returned
    // reference is good only until the window closes, which a save brings about.
    ItemEditDialog& Open(const std::string& label, int icon, const std::string& autoloot) {
        auto* dialog = new ItemEditDialog({0xFFFF, 0, 3}, label, icon, autoloot,
                                          [this](Position at, const std::string& text, const std::string& kind) {
                                              sent.push_back({at, text, kind});
                                          });
        test.gui.AddControl(dialog, true);
        return *dialog;
    }
};

TEST_F(ItemEditDialogTest, SaveSendsTheIconFramedBeforeTheLabelAndNoneAsAnEmptyKind) {
    test.OpenNativeWindow();
    struct Case {
        const char* what;
        std::string label;
        int icon;
        std::string autoloot;
        std::string sentLabel;
        std::string sentKind;
    };
    // The icon travels as its decimal number between bytes 1 and 2, ahead of the label: icon 1104
    // on "herbs" becomes byte 1, "1104", byte 2, "herbs". Icon 0 adds no frame at all. The
    // literals are joined from pieces because digits written straight after \x01 would be read as
    // part of the hex escape.
    const Case cases[] = {
        {"an icon without a label", "", 14258, "Food", std::string("\x01") + "14258" + "\x02", "Food"},
        {"no icon", "herbs", 0, "", "herbs", ""},
        {"both", "herbs", 1104, "All", std::string("\x01") + "1104" + "\x02" + "herbs", "All"},
    };
    for (const Case& c : cases) {
        // The record list lives as long as the fixture, so it is emptied for each case; otherwise
        // the check for exactly one save would fail from the second case on.
        sent.clear();
        ItemEditDialog& dialog = Open(c.label, c.icon, c.autoloot);
        EXPECT_EQ(dialog.GetLabelBox().GetText(), c.label) << c.what;
        EXPECT_EQ(dialog.GetIconPicker().GetSelected(), c.icon) << c.what;
        // An empty kind is shown as "None", and the no icon case checks that it goes back out as
        // an empty string, not as that word.
        EXPECT_EQ(dialog.GetAutoloot().GetSelectedText(), c.autoloot.empty() ? "None" : c.autoloot) << c.what;
        test.gui.Draw();
        EXPECT_EQ(test.gui.focus, &dialog.GetLabelBox()) << c.what << ": the label box takes the keys";
        EXPECT_EQ(test.gui.defaultButtonId, ItemEditDialog::SaveId) << c.what;
        ASSERT_TRUE(test.Click(ItemEditDialog::SaveId)) << c.what;
        ASSERT_EQ(sent.size(), 1u) << c.what;
        EXPECT_EQ(sent[0].at, (Position{0xFFFF, 0, 3}));
        EXPECT_EQ(sent[0].label, c.sentLabel) << c.what;
        EXPECT_EQ(sent[0].autoloot, c.sentKind) << c.what;
        // The window is looked up only after pending events have run, since the click alone need
        // not have removed it yet.
        test.window.ProcessEvents();
        EXPECT_EQ(test.gui.FindWindow(ItemEditDialog::WindowId), nullptr) << c.what << ": saving closes it";
    }
}

TEST_F(ItemEditDialogTest, TheIconsAreNoneThenTheLabelIconsAndTheKindsLeaveOutEquipmentTypes) {
    ItemEditDialog& dialog = Open("", 0, "");
    test.gui.Draw();
    std::vector<int> icons;
    // The cast is to a reference, so a child of the picker that is not a button throws instead of
    // being skipped.
    for (GUIControl* child : dialog.GetIconPicker().children)
        icons.push_back(dynamic_cast<GUIButton&>(*child).GetIcon());
    EXPECT_EQ(icons, ItemEditDialog::IconTable());
    // One entry for no icon, which is 0, plus 160 real icons.
    ASSERT_EQ(icons.size(), 161u);
    EXPECT_EQ(std::vector<int>(icons.begin(), icons.begin() + 9),
              (std::vector<int>{0, 14258, 14253, 14254, 14255, 14256, 14257, 14259, 14260}));
    auto pictures = std::find(icons.begin(), icons.end(), 12443);
    // Guards the iterator arithmetic below: five pictures are read from here and two from the end.
    // It also fails if 12443 is not found, as the distance is then 0.
    ASSERT_GE(icons.end() - pictures, 7);
    EXPECT_EQ(std::vector<int>(pictures, pictures + 5), (std::vector<int>{12443, 13010, 12470, 12469, 8481}))
        << "the item pictures follow the label icons' block";
    EXPECT_TRUE(std::all_of(icons.begin() + 1, pictures, [](int icon) { return icon >= 14253; }));
    EXPECT_EQ(std::vector<int>(icons.end() - 2, icons.end()), (std::vector<int>{10055, 10908}))
        << "the item pictures end with these two";
    // Leaves out the leading 0. The 160 remaining entries still give 160 set members, so no icon
    // is offered twice.
    std::set<int> distinct(icons.begin() + 1, icons.end());
    EXPECT_EQ(distinct.size(), 160u);
    EXPECT_TRUE(std::all_of(distinct.begin(), distinct.end(), IsLabelIcon));

    ScopedItemTypes types;
    // One ordinary type and one equipment type. The first must turn up among the kinds by its own
    // name, while "Melee" must not, being covered by "Equipment".
    for (auto [id, kind] : {std::pair<uint16_t, const char*>{5001, "Fishes"}, {5002, "Melee"}}) {
        auto type = std::make_unique<ItemType>(id);
        type->AddAttribute("Type", kind);
        types.Add(std::move(type));
    }
    std::vector<std::string> kinds = ItemEditDialog::AutolootKinds();
    // Three fixed kinds and at least "Fishes". The exact number is left open, and the check keeps
    // begin() + 3 within the list.
    ASSERT_GE(kinds.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(kinds.begin(), kinds.begin() + 3),
              (std::vector<std::string>{"None", "All", "Equipment"}));
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), "Fishes"), kinds.end());
    EXPECT_EQ(std::find(kinds.begin(), kinds.end(), "Melee"), kinds.end());
}

} // namespace
