// The hotkey store: its configuration layout, its slots from the server's hotkey message, and
// one emit per change.
#include "StoreRig.h"
#include "settings/IniFile.h"

#include <gtest/gtest.h>

namespace {

// The message counts bars from 0 while GetBar counts from 1, so bar 4 here is read back with
// GetBar(5). The id travels as 16 bits.
RecordBytes Hotkey(int bar, int slot, int id, int overwrite) {
    return RecordBytes().U8(73).U8(bar).U8(slot).U16(id).U8(overwrite);
}

} // namespace

TEST(HotkeyStoreTest, AFreshConfigurationGivesEmptyBarsAndOnlyBarsOneToTen) {
    StoreRig rig;
    EXPECT_EQ(rig.hotkeys.GetBar(0), nullptr);
    EXPECT_EQ(rig.hotkeys.GetBar(11), nullptr);
    for (int bar = 1; bar <= HotkeyStore::Bars; ++bar) {
        // The assertion has to stop the test on a null bar, since the loop below dereferences it.
        ASSERT_NE(rig.hotkeys.GetBar(bar), nullptr);
        for (const HotkeyEntry& entry : *rig.hotkeys.GetBar(bar))
            EXPECT_EQ(entry, HotkeyEntry{});
    }
}

TEST(HotkeyStoreTest, SlotsLieInTheirSectionsUnderTheirKeys) {
    struct Case {
        int barIndex;
        int slot;
        const char* section;
        const char* key;
    };
    // The bar index is zero-based and the section number is one higher. Slots 0 and 11 are F1 and
    // F12; in the cases from slot 12 on the key number is the slot less 11, so 13 gives F2, 30
    // gives F19 and 47 gives F36. Slots 12 and 13 lie in the fightspells section, the others in
    // spells.
    const Case cases[] = {
        {1, 13, "fightspells2", "F2"}, {1, 30, "spells2", "F19"}, {9, 0, "spells10", "F1"},
        {0, 11, "spells1", "F12"},     {0, 12, "fightspells1", "F1"}, {0, 47, "spells1", "F36"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.barIndex) + "/" + std::to_string(c.slot));
        EXPECT_EQ(HotkeyStore::ConfigKey(c.barIndex, c.slot), c.section);
        EXPECT_EQ(HotkeyStore::KeyName(c.slot), c.key);
    }
}

TEST(HotkeyStoreTest, AChangedSlotIsWrittenAndEmittedOnceAndClearingRemovesItsKeys) {
    StoreRig rig;
    IniFile& ini = *rig.options.mainFile;
    // Emits are counted from here, so whatever the rig's setup emitted does not matter.
    int emits = rig.emits;
    rig.hotkeys.SetSlot(2, 13, 3031, 1, "x", true);
    EXPECT_EQ(rig.emits - emits, 1);
    EXPECT_EQ(ini.GetString("fightspells2", "F2"), "3031");
    EXPECT_EQ(ini.GetString("fightspells2", "F2type"), "1");
    EXPECT_EQ(ini.GetString("fightspells2", "F2param"), "x");
    EXPECT_EQ(ini.GetString("fightspells2", "F2cursor"), "true");
    rig.hotkeys.SetSlot(2, 13, 3031, 1, "x", true);
    EXPECT_EQ(rig.emits - emits, 1) << "equal data: no emit";
    // An id of 0 clears the slot whatever else is passed: type, parameter and cursor flag are
    // dropped, and all four keys leave the file.
    rig.hotkeys.SetSlot(2, 13, 0, 1, "kept?", true);
    EXPECT_EQ(rig.emits - emits, 2);
    EXPECT_EQ((*rig.hotkeys.GetBar(2))[13].param, "");
    for (const char* key : {"F2", "F2type", "F2param", "F2cursor"})
        EXPECT_FALSE(ini.HasKey("fightspells2", key)) << key;
    rig.hotkeys.SetSlot(11, 0, 5, 0, "", false);
    rig.hotkeys.SetSlot(1, 48, 5, 0, "", false);
    EXPECT_EQ(rig.emits - emits, 2) << "no bar 11, no slot 48";
}

TEST(HotkeyStoreTest, AStoreLoadsWhatAnotherWroteAndAZeroIdReadsAsEmpty) {
    StoreRig rig;
    rig.hotkeys.SetSlot(3, 30, 246, 2, "p", false);
    rig.hotkeys.SetSlot(10, 47, 77, 1, "", true);
    IniFile& ini = *rig.options.mainFile;
    // A leftover type and parameter beside an id of 0 must not bring the slot to life.
    ini.SetString("spells1", "F1", "0");
    ini.SetString("spells1", "F1type", "1");
    ini.SetString("spells1", "F1param", "ignored");
    // A second store on the same options reads what the first one wrote, which ties the written
    // keys to the ones loaded.
    HotkeyStore loaded(rig.options);
    EXPECT_EQ((*loaded.GetBar(3))[30], (HotkeyEntry{246, 2, "p", false}));
    EXPECT_EQ((*loaded.GetBar(10))[47], (HotkeyEntry{77, 1, "", true}));
    EXPECT_EQ((*loaded.GetBar(1))[0], HotkeyEntry{});
}

TEST(HotkeyStoreTest, TheServersEntryFillsOnlyAnEmptySlotUnlessItOverwrites) {
    struct Step {
        const char* name;
        RecordBytes message;
        int emits;
        HotkeyEntry expected;
    };
    // The steps share one store and build on each other, so their order matters. The id 246
    // becomes type 2 and 300 type 0. The last two steps address places that do not exist, and the
    // check of bar 5, slot 5 shows that they did not spill into it.
    const Step steps[] = {
        {"246 into an empty slot is a special action", Hotkey(4, 5, 246, 0), 1, {246, 2, "", false}},
        {"an occupied slot without overwrite", Hotkey(4, 5, 300, 0), 0, {246, 2, "", false}},
        {"the same entry with overwrite", Hotkey(4, 5, 246, 1), 0, {246, 2, "", false}},
        {"another spell with overwrite", Hotkey(4, 5, 300, 1), 1, {300, 0, "", false}},
        {"bar index 10 does not exist", Hotkey(10, 5, 12, 1), 0, {300, 0, "", false}},
        {"slot 48 does not exist", Hotkey(4, 48, 12, 1), 0, {300, 0, "", false}},
    };
    StoreRig rig;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(rig.Deliver(step.message), step.emits);
        EXPECT_EQ((*rig.hotkeys.GetBar(5))[5], step.expected);
    }
}

TEST(HotkeyStoreTest, TheActionBarSwitchesFlipTheirOptionsAndEmit) {
    StoreRig rig;
    int emits = rig.emits;
    EXPECT_FALSE(rig.hotkeys.IsExpanded());
    rig.hotkeys.ToggleExpanded();
    rig.hotkeys.ToggleLocked();
    EXPECT_TRUE(rig.hotkeys.IsExpanded());
    EXPECT_TRUE(rig.options.GetLockedHotkeys());
    // One emit for each switch; the locked state is read back from the options.
    EXPECT_EQ(rig.emits - emits, 2);
}
