// The pet window: which controls show for no pet, a named pet, levels and the minimised window,
// its title and experience bar, its slot, its buttons' callbacks, and its walking picture.
#include "panels/PetSideWindow.h"

#include "DrawnText.h"
#include "GuiTestWindow.h"
#include "WalkingLook.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "panels/ItemSlot.h"
#include "panels/PetActionsControl.h"
#include "panels/PlayerStatusProgressBar.h"
#include "stores/EquipmentStore.h"
#include "stores/PlayerStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

struct PetSideWindowTest : ::testing::Test {
    GuiTestWindow test{800, 600};
    PlayerStore player;
    EquipmentStore equipment;
    PetSideWindow window{379, player, equipment};

    PetSideWindowTest() {
        test.UseFixedWidthFont(6);
        window.Create(test.gui, "Pet", 165, PetSideWindow::Height, 0, 0, false);
        window.AddMinimizeButton();
    }
    void SetPet(int kind, const std::string& name, int level, int progress) {
        PetRecord pet;
        pet.kind = kind;
        pet.name = name;
        pet.level = level;
        pet.progress = progress;
        pet.picksUpLoot = true;
        player.SetPet(pet);
    }
    void Frame() {
        window.LayoutTitleButtons();
        window.InternalUpdate();
        test.engine.Reset();
        test.gui.Draw();
    }
    bool Shown(const GUIControl* control) const { return !control->HasFlag(GUIControlFlag::Hidden); }
    bool DrewNoPet() const {
        for (const DrawnText& text : DrawnTextsWithoutOutline(test.engine))
            if (text.text == "No pet")
                return true;
        return false;
    }
};

TEST_F(PetSideWindowTest, ControlsFollowThePetRecord) {
    struct Case {
        const char* name;
        int kind;
        std::string petName;
        int level;
        int progress;
        bool minimised;
        // What shows: actions and slot, library button, experience bar, picture area, "No pet".
        bool actions, library, bar, picture, noPet;
        std::string title;
    };
    const Case cases[] = {
        {"no pet", 0, "", 0, 0, false, false, true, false, false, true, "Pet"},
        {"a name without a kind", 0, "Fang", 3, 0, false, true, false, true, true, true, "Pet"},
        {"level 0", 13425, "Fang", 0, 0, false, true, false, false, false, false, "Fang"},
        {"level 49", 13425, "Fang", 49, 30, false, true, false, true, true, false, "Fang (lv. 49)"},
        {"level 50", 13425, "Fang", 50, 0, false, true, false, false, true, false, "Fang (lv. 50)"},
        {"minimised", 13425, "Fang", 12, 40, true, false, false, false, false, false, "Fang (lv. 12)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPet(c.kind, c.petName, c.level, c.progress);
        window.ApplyMinimized(c.minimised);
        if (!c.minimised && window.IsMinimized())
            window.ToggleMinimized();
        Frame();
        EXPECT_EQ(Shown(window.GetActions()), c.actions);
        EXPECT_EQ(Shown(window.GetPetSlot()), c.actions);
        EXPECT_EQ(Shown(window.GetLibraryButton()), c.library);
        EXPECT_EQ(Shown(window.GetExperienceBar()), c.bar);
        EXPECT_EQ(Shown(window.GetPictureArea()), c.picture);
        EXPECT_TRUE(Shown(window.GetEditButton()));
        EXPECT_EQ(DrewNoPet(), c.noPet);
        if (!c.minimised)
            EXPECT_EQ(window.GetShownTitle(), c.title);
        EXPECT_EQ(window.FindSlot(16).has_value(), c.actions);
    }
}

TEST_F(PetSideWindowTest, ThePetWalksOnTheSpot) {
    WalkingLook walking(test);
    SetPet(WalkingLook::Look, "Fang", 12, 40);
    auto frames = walking.QuarterSecondFrames([this] { Frame(); });
    EXPECT_NE(frames[0], frames[1]) << "a quarter of a second on, the other walking frame";
    EXPECT_EQ(frames[0], frames[2]) << "half a second on, the first again";
}

TEST_F(PetSideWindowTest, TheExperienceBarTakesTheSkinChosenAfterItWasBuilt) {
    SetPet(13425, "Fang", 49, 30);
    Frame();
    // What the options window does when the player picks another skin.
    test.gui.root->SetFrameColors(0xff102030, 0xff405060);
    Frame();
    const PlayerStatusProgressBar& bar = *window.GetExperienceBar();
    std::vector<std::string> fills = test.engine.Texts("FillRect");
    for (auto [colour, top] :
         {std::pair{0xff405060u, bar.y}, std::pair{0xff102030u, bar.y + bar.requestedHeight - 1}}) {
        std::string edge = "FillRect(" + HexColor(colour) + ", " + std::to_string(bar.x) + ", " +
                           std::to_string(top) + ", " + std::to_string(bar.requestedWidth) + ", 1, 0, false)";
        EXPECT_NE(std::find(fills.begin(), fills.end(), edge), fills.end()) << edge;
    }
}

TEST_F(PetSideWindowTest, ExperienceBarSlotAndActionsSitInTheirPlaces) {
    SetPet(13425, "Fang", 49, 30);
    Thing collar;
    collar.SetId(3580);
    equipment.SetSlot(16, collar);
    Frame();
    Frame();
    const GUIDialog& dialog = *window.GetDialog();
    PlayerStatusProgressBar& bar = *window.GetExperienceBar();
    EXPECT_EQ(bar.percent, 30);
    // The status bar's green fill over the 157 pixels inside its frame, rounded up.
    EXPECT_EQ(bar.FilledWidth(), 48);
    EXPECT_EQ(bar.tooltipText, "70% left to advance.\nKeep the pet fed to gain experience hunting.");
    EXPECT_EQ(std::vector<int>({bar.x, bar.y, bar.requestedWidth, bar.requestedHeight}),
              std::vector<int>({dialog.x + 2, dialog.y + 19, 161, 6}));
    EXPECT_EQ(window.GetActions()->x, dialog.x + 165 - 55);
    EXPECT_EQ(window.GetActions()->lootButton->icon, PetActionsControl::LootOnIcon);
    EXPECT_EQ(window.GetActions()->lootButton->tooltipText, "The pet will pick up loot.");
    EXPECT_EQ(window.GetActions()->autoSpawnButton->icon, PetActionsControl::AutoSpawnOffIcon);
    // The slot shows the store's thing, and is found by any key at its place, edges included.
    std::optional<ItemSlotInfo> slot = window.SlotAt(dialog.x + 60 + 44, dialog.y + 28);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->itemId, 3580);
    EXPECT_EQ(window.FindSlot(3)->itemId, 3580);
    EXPECT_FALSE(window.SlotAt(dialog.x + 59, dialog.y + 30));
}

TEST_F(PetSideWindowTest, ButtonsCallTheirCallbacks) {
    SetPet(13425, "Fang", 12, 40);
    Frame();
    int library = 0;
    std::vector<std::string> edited;
    window.GetLibraryButton()->Click(0, 0);
    window.onPetLibrary = [&] { ++library; };
    window.onEditPet = [&](const std::string& name) { edited.push_back(name); };
    window.GetLibraryButton()->Click(0, 0);
    window.GetEditButton()->Click(0, 0);
    EXPECT_EQ(library, 1);
    EXPECT_EQ(edited, std::vector<std::string>{"Fang"});
    std::vector<std::string> actions;
    PetActionsControl& control = *window.GetActions();
    control.onHide = [&] { actions.push_back("hide"); };
    control.onLoot = [&] { actions.push_back("loot"); };
    control.onCommand = [&] { actions.push_back("command"); };
    control.onAutoSpawn = [&] { actions.push_back("spawn"); };
    for (GUIButton* button : {control.hideButton, control.lootButton, control.commandButton, control.autoSpawnButton})
        button->Click(0, 0);
    EXPECT_EQ(actions, (std::vector<std::string>{"hide", "loot", "command", "spawn"}));
}

} // namespace
