/*
 * Checks the stored options: defaults, the rules applied on reading, and which files are read,
 * written or set aside. Building an Options loads the configuration folder's file, or a copy in
 * the working folder when there is none, into an in-memory mainFile that getters and setters work
 * on; nothing reaches the disk until Save. Tests therefore imitate a restart by saving and then
 * building a second Options. Key bindings are the exception to per-object state: they load into
 * one program-wide table, which the fixture empties before each test.
 */
#include "settings/Options.h"

#include "settings/KeybindTable.h"
#include "settings/Settings.h"

#include "DamagedFile.h"
#include "IsolatedConfig.h"
#include "ReadFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// Ties a setting to its default and to its getter and setter as member pointers, so one loop can
// run the same checks on every row.
struct BoolRow {
    const Setting* setting;
    bool fallback;
    bool (Options::*get)() const;
    void (Options::*set)(bool);
};
// The same for numbers. No row may have 47 as its default, because the loop sets 47 and reads it
// back to see that the setter worked.
struct IntRow {
    const Setting* setting;
    int fallback;
    int (Options::*get)() const;
    void (Options::*set)(int);
};

// The defaults as the settings are documented, written out here independently of the table
// the getters read.
const BoolRow BoolRows[] = {
    {&Settings::ForceWindowsRight, true, &Options::GetForceWindowsRight, &Options::SetForceWindowsRight},
    {&Settings::AutoOpenTab, true, &Options::GetAutoOpenTab, &Options::SetAutoOpenTab},
    {&Settings::ExperienceCalculator, true, &Options::GetExperienceCalculator,
     &Options::SetExperienceCalculator},
    {&Settings::LootIndicator, true, &Options::GetLootIndicator, &Options::SetLootIndicator},
    {&Settings::LatencyIndicator, false, &Options::GetLatencyIndicator, &Options::SetLatencyIndicator},
    {&Settings::ManaBar, false, &Options::GetManaBar, &Options::SetManaBar},
    {&Settings::TimerMovement, true, &Options::GetTimerMovement, &Options::SetTimerMovement},
    {&Settings::FloorFading, true, &Options::GetFloorFading, &Options::SetFloorFading},
    {&Settings::SmoothSidestep, true, &Options::GetSmoothSidestep, &Options::SetSmoothSidestep},
    {&Settings::HealthWarning, true, &Options::GetHealthWarning, &Options::SetHealthWarning},
    {&Settings::CrashReporting, false, &Options::GetCrashReporting, &Options::SetCrashReporting},
    {&Settings::SmartCursor, false, &Options::GetSmartCursor, &Options::SetSmartCursor},
    {&Settings::EnableMenu, false, &Options::GetEnableMenu, &Options::SetEnableMenu},
    {&Settings::HoverAnimations, true, &Options::GetHoverAnimations, &Options::SetHoverAnimations},
    {&Settings::HoverCursor, true, &Options::GetHoverCursor, &Options::SetHoverCursor},
    {&Settings::GameTooltips, true, &Options::GetGameTooltips, &Options::SetGameTooltips},
    {&Settings::MonsterTooltips, true, &Options::GetMonsterTooltips, &Options::SetMonsterTooltips},
    {&Settings::PlayerTooltips, true, &Options::GetPlayerTooltips, &Options::SetPlayerTooltips},
    {&Settings::CooldownAnimations, true, &Options::GetCooldownAnimations, &Options::SetCooldownAnimations},
    {&Settings::DiagonalWalking, true, &Options::GetDiagonalWalking, &Options::SetDiagonalWalking},
    {&Settings::AutoFollow, false, &Options::GetAutoFollow, &Options::SetAutoFollow},
    {&Settings::ExpandedHotkeys, false, &Options::GetExpandedHotkeys, &Options::SetExpandedHotkeys},
    {&Settings::LockedHotkeys, false, &Options::GetLockedHotkeys, &Options::SetLockedHotkeys},
    {&Settings::SeenElite, false, &Options::GetSeenElite, &Options::SetSeenElite},
    {&Settings::SeenEnraged, false, &Options::GetSeenEnraged, &Options::SetSeenEnraged},
    {&Settings::BattleAscending, true, &Options::GetBattleAscending, &Options::SetBattleAscending},
};

const IntRow IntRows[] = {
    {&Settings::Theme, 0, &Options::GetTheme, &Options::SetTheme},
    {&Settings::Font, 14553, &Options::GetFont, &Options::SetFont},
    {&Settings::Skin, 14557, &Options::GetSkin, &Options::SetSkin},
    {&Settings::StatBarPosition, 0, &Options::GetStatBarPosition, &Options::SetStatBarPosition},
    {&Settings::ScreenSize, 2, &Options::GetScreenSize, &Options::SetScreenSize},
    {&Settings::Buffs, 0, &Options::GetBuffs, &Options::SetBuffs},
    {&Settings::LootMessageDisplay, 1, &Options::GetLootMessageDisplay, &Options::SetLootMessageDisplay},
    {&Settings::MessageType, 0, &Options::GetMessageType, &Options::SetMessageType},
    {&Settings::TargetStyle, 0, &Options::GetTargetStyle, &Options::SetTargetStyle},
    {&Settings::ScreenStats, 0, &Options::GetScreenStats, &Options::SetScreenStats},
    {&Settings::ScreenStatsSize, 50, &Options::GetScreenStatsSize, &Options::SetScreenStatsSize},
    {&Settings::ScreenStatsMargin, 20, &Options::GetScreenStatsMargin, &Options::SetScreenStatsMargin},
    {&Settings::PlayerAnimationOpacity, 255, &Options::GetPlayerAnimationOpacity,
     &Options::SetPlayerAnimationOpacity},
    {&Settings::CreatureAnimationOpacity, 255, &Options::GetCreatureAnimationOpacity,
     &Options::SetCreatureAnimationOpacity},
    {&Settings::StatColors, 0, &Options::GetStatColors, &Options::SetStatColors},
    {&Settings::EngineBackend, 0, &Options::GetEngineBackend, &Options::SetEngineBackend},
    {&Settings::FpsLimit, 0, &Options::GetFpsLimit, &Options::SetFpsLimit},
    {&Settings::Spacebar, 1, &Options::GetSpacebar, &Options::SetSpacebar},
    {&Settings::MoneyCounter, 0, &Options::GetMoneyCounter, &Options::SetMoneyCounter},
    {&Settings::BattleOrder, 0, &Options::GetBattleOrder, &Options::SetBattleOrder},
};

// Replaces an existing file and writes the bytes unchanged, so tests can compare them exactly. The
// temporary stream closes at the end of the statement, so the file is complete on return. The
// folder must exist already.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Tells whether a path still names the same file: a file put in place of another has a different
// inode, while one written in place keeps its own. A failed stat leaves the zeroed struct and
// gives 0.
ino_t InodeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_ino;
}

class OptionsTest : public testing::Test {
protected:
    // The key-binding table lives as long as the program: every test starts from the unset table
    // of a fresh start, whatever an earlier test in the same program loaded into it.
    OptionsTest() {
        for (KeybindAction* action : KeybindTable)
            for (std::optional<KeyCombo>& combo : action->combos)
                combo.reset();
    }

    // Constructed before the test body builds an Options and destroyed after the body's locals are
    // gone, so the folders it names hold for the whole test.
    IsolatedConfig config;
};

} // namespace

// Each default is read before its setter runs, since the Options object is shared by all rows. The
// stored text is checked as well as the getter, which fixes the file format: lower-case "true" and
// "false", and plain decimal numbers.
TEST_F(OptionsTest, EverySettingHasItsDefaultOnAnEmptyFileAndReadsBackWhatWasSet) {
    Options options;
    // Collects the address of each setting that the test has dealt with, for the comparison with
    // the full list at the end.
    std::set<const Setting*> covered;
    for (const BoolRow& row : BoolRows) {
        covered.insert(row.setting);
        EXPECT_EQ((options.*row.get)(), row.fallback) << row.setting->key;
        (options.*row.set)(!row.fallback);
        EXPECT_EQ((options.*row.get)(), !row.fallback) << row.setting->key;
        EXPECT_EQ(options.mainFile->GetString(row.setting->section, row.setting->key),
                  row.fallback ? "false" : "true")
            << row.setting->key;
    }
    for (const IntRow& row : IntRows) {
        covered.insert(row.setting);
        EXPECT_EQ((options.*row.get)(), row.fallback) << row.setting->key;
        // Within every setting's range.
        (options.*row.set)(47);
        EXPECT_EQ((options.*row.get)(), 47) << row.setting->key;
        EXPECT_EQ(options.mainFile->GetString(row.setting->section, row.setting->key), "47")
            << row.setting->key;
    }

    EXPECT_EQ(options.GetGameProxy(), "");
    options.SetGameProxy("proxy-2");
    EXPECT_EQ(options.mainFile->GetString("options", "gameproxy"), "proxy-2");
    EXPECT_EQ(options.GetCrashReportAddress(), "");
    options.SetCrashReportAddress("http://127.0.0.1:9/report");
    EXPECT_EQ(options.GetCrashReportAddress(), "http://127.0.0.1:9/report");
    // An absent key gives an empty list. A key that is present but empty gives a list with one
    // empty name, as the next test shows.
    EXPECT_EQ(options.GetBestiaryTasks(), Names{});
    options.SetBestiaryTasks({"Rat", "Wolf"});
    EXPECT_EQ(options.GetBestiaryTasks(), (Names{"Rat", "Wolf"}));
    EXPECT_EQ(options.GetScreenshotPath(), config.Home());
    EXPECT_EQ(options.GetLeftBarWidth(), 165);
    EXPECT_TRUE(options.ReadBool(Settings::RememberLogin));
    EXPECT_FALSE(options.IsBattleIgnored("Rat"));
    int width = 0, height = 0;
    bool maximized = false;
    // The three values start different from the expected defaults, so the checks show that the
    // call filled them all in.
    options.GetWindowSize(width, height, maximized);
    EXPECT_EQ(width, 1000);
    EXPECT_EQ(height, 700);
    EXPECT_TRUE(maximized);
    options.SetWindowSize(1280, 720, false);
    options.GetWindowSize(width, height, maximized);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    EXPECT_FALSE(maximized);

    // Stored the other way round: the key keeps the squares at 32 pixels when "true".
    covered.insert(&Settings::DontResize);
    EXPECT_TRUE(options.GetDontResize()) << "the game field scales";
    options.SetDontResize(false);
    EXPECT_FALSE(options.GetDontResize());
    EXPECT_EQ(options.mainFile->GetString("options", "dontresize"), "true");
    options.SetDontResize(true);
    EXPECT_EQ(options.mainFile->GetString("options", "dontresize"), "false");

    for (const Setting* setting :
         {&Settings::GameProxy, &Settings::CrashReportAddress, &Settings::BestiaryTasks,
          &Settings::ScreenshotPath, &Settings::LeftBarWidth, &Settings::RememberLogin,
          &Settings::BattleIgnore, &Settings::WindowWidth, &Settings::WindowHeight,
          &Settings::WindowMaximized})
        covered.insert(setting);
    // The sets must match in both directions. A setting added to Settings::All fails here until it
    // has a row in a table above or is added to the list just before.
    EXPECT_EQ(covered, std::set<const Setting*>(std::begin(Settings::All), std::end(Settings::All)));
    // The loop over the bool rows switched crash reporting on, the opposite of its default; it is
    // switched off again before the test ends.
    options.SetCrashReporting(false);
}

// Limits are applied when a value is read, so a file edited by hand cannot bring in a number
// outside them.
TEST_F(OptionsTest, ReadsWithRulesOfTheirOwn) {
    Options options;
    struct Reading {
        const char* stored;
        int expected;
    };
    // The rules differ by key. The frame limit turns negative numbers and text into 0 and caps at
    // 1000. The skin falls back to 14557 for anything not above zero, while screen_size passes 9
    // through unchanged. Stats size is held to 20 to 90, so 2000000000 reads as 90; the margin to
    // 0 to 100 and the opacities to 0 to 255.
    struct Case {
        const char* section;
        const char* key;
        int (Options::*get)() const;
        std::vector<Reading> readings;
    } cases[] = {
        {"options",
         "fpslimit",
         &Options::GetFpsLimit,
         {{"0", 0}, {"-5", 0}, {"1000", 1000}, {"5000", 1000}, {"30", 30}, {"fast", 0}}},
        {"options", "skin", &Options::GetSkin, {{"0", 14557}, {"-3", 14557}, {"text", 14557}, {"42", 42}}},
        {"hotkeys", "spacebar", &Options::GetSpacebar, {{"0", 0}, {"3", 3}}},
        {"options", "screen_size", &Options::GetScreenSize, {{"9", 9}}},
        // What the drawing computes with is held to the slider's range.
        {"options",
         "screen_stats_size",
         &Options::GetScreenStatsSize,
         {{"2000000000", 90}, {"-5", 20}, {"45", 45}}},
        {"options", "screen_stats_margin", &Options::GetScreenStatsMargin, {{"500", 100}, {"-1", 0}}},
        {"options", "player_animation_opacity", &Options::GetPlayerAnimationOpacity, {{"300", 255}, {"-9", 0}}},
        {"options", "creature_animation_opacity", &Options::GetCreatureAnimationOpacity, {{"256", 255}}},
    };
    for (const Case& c : cases) {
        for (const Reading& reading : c.readings) {
            // Writes the raw text past the setter, as if it had been loaded from a file.
            options.mainFile->SetString(c.section, c.key, reading.stored);
            EXPECT_EQ((options.*c.get)(), reading.expected) << c.key << "=" << reading.stored;
        }
    }
    // The comparison is case-sensitive: "True" does not count as true.
    options.mainFile->SetString("options", "smartcursor", "True");
    EXPECT_FALSE(options.GetSmartCursor());
    options.mainFile->SetString("options", "bestiary_tasks", "");
    EXPECT_EQ(options.GetBestiaryTasks(), Names{""});
    options.mainFile->SetString("options", "sspath", "/shots");
    EXPECT_EQ(options.GetScreenshotPath(), "/shots");
}

// The width key decides whether a size was saved at all. Without it the height and maximized keys
// are ignored, and the result is 1000 by 700, maximized.
TEST_F(OptionsTest, WindowSizeWithoutWidthIgnoresTheOtherKeys) {
    Options options;
    options.mainFile->SetString("options", "windowheight", "500");
    options.mainFile->SetString("options", "windowmaximized", "false");
    int width = 0, height = 0;
    bool maximized = false;
    options.GetWindowSize(width, height, maximized);
    EXPECT_EQ(width, 1000);
    EXPECT_EQ(height, 700);
    EXPECT_TRUE(maximized);

    options.mainFile->Clear();
    // With a width present, missing keys no longer get those defaults: the height reads as 0 and
    // maximized as false. The variables still hold 700 and true from the call above, so the checks
    // also show that both are overwritten.
    options.mainFile->SetString("options", "windowwidth", "900");
    options.GetWindowSize(width, height, maximized);
    EXPECT_EQ(width, 900);
    EXPECT_EQ(height, 0);
    EXPECT_FALSE(maximized);
}

// The index is the skin's position among the backgrounds, and 0 for a skin that is not among them.
// Sprite 42 stays 42 as the skin but gets index 0. Its shades are not those of sprite 1373, which
// really is at index 0, so shades follow the sprite number and not the index.
TEST_F(OptionsTest, SkinIndexAndShades) {
    Options options;
    struct Case {
        const char* stored;
        int skin;
        unsigned index;
        uint32_t dark, light;
    } cases[] = {
        {nullptr, 14557, 6, 0xff0a0a0a, 0xff3c3c3c}, {"0", 14557, 6, 0xff0a0a0a, 0xff3c3c3c},
        {"-1", 14557, 6, 0xff0a0a0a, 0xff3c3c3c},    {"1374", 1374, 1, 0xff141414, 0xff525252},
        {"1373", 1373, 0, 0xff141414, 0xff525252},   {"5763", 5763, 3, 0xff141414, 0xff525252},
        {"5762", 5762, 2, 0xff0a0a0a, 0xff3c3c3c},   {"42", 42, 0, 0xff0a0a0a, 0xff3c3c3c},
    };
    for (const Case& c : cases) {
        // A null entry tests the absent key. It has to come first, because the cases share one
        // Options and a stored skin stays until the next case replaces it.
        if (c.stored)
            options.mainFile->SetString("options", "skin", c.stored);
        EXPECT_EQ(options.GetSkin(), c.skin);
        EXPECT_EQ(options.GetSkinIndex(), c.index);
        EXPECT_EQ(options.GetSkinDarkShade().Value(), c.dark);
        EXPECT_EQ(options.GetSkinLightShade().Value(), c.light);
    }
    // There are seven backgrounds, so 7 is the first index past the end. Indexes out of range on
    // either side give sprite 0.
    EXPECT_EQ(options.GetBackgroundSprite(-1), 0);
    EXPECT_EQ(options.GetBackgroundSprite(7), 0);
    EXPECT_EQ(options.GetBackgroundSprite(6), 14557);
    EXPECT_EQ(options.GetBackgroundSprite(0), 1373);
    // An assertion that stops the test, since the next line indexes into the list.
    ASSERT_EQ(options.GetBackgrounds().size(), 7u);
    EXPECT_EQ(options.GetBackgrounds()[5].name, "Modern Slate");
}

TEST_F(OptionsTest, NoFilesAnywhereGiveDefaultsAndTheFirstSaveCreatesAPrivateFile) {
    {
        Options options;
        EXPECT_EQ(options.GetScreenSize(), 2);
        options.Save();
    }
    std::string path = config.ConfigFolder() + "/talvrin.ini";
    IniFile saved;
    ASSERT_TRUE(saved.Load(path));
    // The save writes one key for each binding action, named by category and action with "|"
    // between, even when no file held any before.
    EXPECT_EQ(saved.GetSection("keybinds").size(), 70u);
    EXPECT_EQ(saved.GetString("keybinds", "Windows|Bestiary"), "98|1073742048|0|0|");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type. Only the owner may read and
    // write the file, and only the owner may enter the folder.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(config.ConfigFolder().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// The two places have different roles: the working folder is only a fallback for reading, and
// saves go to the configuration folder.
TEST_F(OptionsTest, AWorkingFolderCopyIsReadAndTheSaveGoesToTheConfigurationFolder) {
    const std::string working = "[options]\nscreen_size=0\n";
    WriteFile("talvrin.ini", working);
    WriteFile("containers.ini", "[containers Knight]\ncontainer1x=5\n");
    {
        Options options;
        EXPECT_EQ(options.GetScreenSize(), 0);
        EXPECT_EQ(options.containerFile->GetInt("containers Knight", "container1x"), 5);
        options.SetScreenSize(1);
        options.Save();
        options.SaveContainers();
    }
    // The working copy must be byte for byte what it was, although its setting was changed and
    // saved.
    EXPECT_EQ(ReadFile("talvrin.ini"), working);
    // Both files exist now, with 0 in the working folder and 1 in the configuration folder.
    // Reading 1 shows that the configuration folder comes first.
    Options again;
    EXPECT_EQ(again.GetScreenSize(), 1);
    EXPECT_TRUE(fs::exists(config.ConfigFolder() + "/containers.ini"));

    WriteFile(config.ConfigFolder() + "/talvrin.ini", "[options]\nscreen_size=2\n");
    Options folderFirst;
    EXPECT_EQ(folderFirst.GetScreenSize(), 2);
}

TEST_F(OptionsTest, BattleIgnoreTogglesAndStoresTheWholeSet) {
    {
        Options options;
        options.ToggleBattleIgnore("Rat");
        options.ToggleBattleIgnore("Wolf");
        // Rat is toggled three times in all, on, off and on again, so it ends up ignored.
        options.ToggleBattleIgnore("Rat");
        options.ToggleBattleIgnore("Rat");
        EXPECT_TRUE(options.IsBattleIgnored("Rat"));
        EXPECT_TRUE(options.IsBattleIgnored("rat") == false);
        // The stored order is not part of the rule, so the names are compared as a set. A set
        // would hide duplicates, which is why the size is checked too.
        Names stored = options.mainFile->GetList("battle", "ignore");
        EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()),
                  (std::set<std::string>{"Rat", "Wolf"}));
        EXPECT_EQ(stored.size(), 2u);
        options.ToggleBattleIgnore("Rat");
        options.ToggleBattleIgnore("Wolf");
        // Emptying the set keeps the key with an empty value and does not remove it.
        EXPECT_EQ(options.mainFile->GetString("battle", "ignore"), "");
        options.Save();
    }
    Options next;
    EXPECT_FALSE(next.IsBattleIgnored("Rat"));
    // The empty value reads back as a list of one empty name, so after a restart the empty name
    // counts as ignored.
    EXPECT_TRUE(next.IsBattleIgnored(""));
}

// Closing a channel that was not open does not even create the section. Closing an open one
// removes its key but leaves the section, now empty, in place.
TEST_F(OptionsTest, ChannelsAreKeysThatExistOnlyWhileOpen) {
    Options options;
    options.SetChannelOpen("Trade", false);
    EXPECT_EQ(options.mainFile->FindSection("channels"), nullptr);
    options.SetChannelOpen("Trade", true);
    EXPECT_EQ(options.mainFile->GetString("channels", "Trade"), "true");
    options.SetChannelOpen("Trade", false);
    EXPECT_FALSE(options.mainFile->HasKey("channels", "Trade"));
    EXPECT_NE(options.mainFile->FindSection("channels"), nullptr);
}

// Two limits apply to names: their length and their number. A name of exactly the greatest length
// is saved, and one character more is dropped silently.
TEST_F(OptionsTest, ServerChannelNamesKeepTheSavedFileBounded) {
    Options options;
    options.SetChannelOpen(std::string(Options::MaxSavedChannelName, 'n'), true);
    options.SetChannelOpen(std::string(Options::MaxSavedChannelName + 1, 'l'), true);
    EXPECT_TRUE(options.mainFile->HasKey("channels", std::string(Options::MaxSavedChannelName, 'n')));
    EXPECT_FALSE(options.mainFile->HasKey("channels", std::string(Options::MaxSavedChannelName + 1, 'l')));
    // Sessions of ever new names: the oldest saved name makes room, a known one moves nothing.
    for (size_t i = 0; i < 3 * Options::MaxSavedChannels; ++i)
        options.SetChannelOpen("Channel " + std::to_string(i), true);
    // Opening a saved channel again must neither add a key nor push out an older one.
    options.SetChannelOpen("Channel " + std::to_string(3 * Options::MaxSavedChannels - 1), true);
    IniFile::Pairs saved = options.mainFile->GetSection("channels");
    ASSERT_EQ(saved.size(), Options::MaxSavedChannels);
    // The last third of the names remains, in the order they were opened. If the limit were 4, the
    // loop would open channels 0 to 11, and 8 to 11 would be left. The long name saved at the
    // start is pushed out as well.
    EXPECT_EQ(saved.front().first, "Channel " + std::to_string(2 * Options::MaxSavedChannels));
    EXPECT_EQ(saved.back().first, "Channel " + std::to_string(3 * Options::MaxSavedChannels - 1));
    options.Save();
    Options next;
    EXPECT_EQ(next.mainFile->GetSection("channels").size(), Options::MaxSavedChannels);
}

// An absent key and an empty one mean different things: absent loads the defaults, while empty
// means that the player has no combo for the action. Treating them alike would bring back bindings
// that had been removed.
TEST_F(OptionsTest, KeybindsLoadDefaultsForAbsentKeysAndNothingForEmptyOnes) {
    fs::create_directories(config.ConfigFolder());
    WriteFile(config.ConfigFolder() + "/talvrin.ini", "[keybinds]\n"
                                                      "Windows|Bestiary=\n"
                                                      "Windows|Guild=120|1073742048|0|0|\n"
                                                      "Movement|Up=1073741906|0|0|0|0|0|0|0|\n");
    Options options;
    KeybindAction& bestiary = *KeybindTable[52];
    KeybindAction& guild = *KeybindTable[53];
    KeybindAction& up = *KeybindTable[62];
    // Guards the fixed table indexes: if the table's order changes, the test stops here before
    // checking the wrong action.
    ASSERT_EQ(bestiary.name, "Bestiary");
    EXPECT_EQ(bestiary.Serialize(), "");
    EXPECT_EQ(guild.Serialize(), "120|1073742048|0|0|");
    // The all-zero second group stays as a set but empty place. The third place stays unset,
    // because defaults are not mixed into a key that has a value.
    EXPECT_EQ(up.Serialize(), "1073741906|0|0|0|0|0|0|0|");
    EXPECT_FALSE(up.combos[2].has_value());
    // Take Screenshot is not in the file, so it has its default.
    EXPECT_EQ(KeybindTable[51]->Serialize(), "115|1073742048|1073742050|0|");

    // The load reads the in-memory file and not the disk, so removing the key there is enough to
    // get the default back.
    options.mainFile->RemoveKey("keybinds", "Windows|Bestiary");
    options.LoadKeybinds();
    EXPECT_EQ(bestiary.Serialize(), "98|1073742048|0|0|");
}

// Runs the same story for each kind of damage: defaults are used, one message is given, the old
// file is kept under another name, and saving goes on at the usual path.
TEST_F(OptionsTest, ADamagedFileGivesDefaultsIsReportedOnceAndIsKeptBesideTheNewOne) {
    const std::string meant = "[options]\nscreen_size=0\n";
    const std::string path = config.ConfigFolder() + "/talvrin.ini";
    const std::string aside = path + ".unreadable";
    const std::string twin = config.Home() + "/twin";
    fs::create_directories(config.ConfigFolder());
    for (const FileDamage& damage : SettingsFileDamages()) {
        SCOPED_TRACE(damage.name);
        // The same damage is made a second time outside the configuration folder. Its fingerprint
        // is the reference for the file set aside, which must not have been altered.
        damage.make(twin, meant);
        const std::string made = Fingerprint(twin);
        damage.make(path, meant);
        testing::internal::CaptureStderr();
        {
            Options options;
            // The text meant for the file says 0, so reading the default 2 shows that nothing was
            // taken from the damaged file.
            EXPECT_EQ(options.GetScreenSize(), 2);
            options.SetScreenSize(1);
            options.Save();
            // A second change and save must not report the damage again or set another file aside.
            options.SetScreenSize(3);
            options.Save();
        }
        std::string said = testing::internal::GetCapturedStderr();
        // The messages are counted after the Options object is gone, so anything said up to its
        // end is included.
        EXPECT_EQ(CountOf(said, "Could not read " + path + ": "), 1u) << said;
        EXPECT_EQ(CountOf(said, "as " + aside + "."), 1u) << said;
        EXPECT_EQ(Fingerprint(aside), made);
        EXPECT_EQ(Options().GetScreenSize(), 3);
        fs::remove_all(twin);
        // A leftover here would take the name, and the next round's file would be kept under a
        // numbered one. Unlike remove, remove_all also deletes a folder with content.
        fs::remove_all(aside);
        fs::remove(path);
    }
}

// When the name for the kept file is taken, the next one gets a number: ".unreadable" stays
// untouched and the new file becomes ".unreadable-2".
TEST_F(OptionsTest, AKeptFileIsNeverReplacedByTheNextOne) {
    const std::string path = config.ConfigFolder() + "/talvrin.ini";
    fs::create_directories(config.ConfigFolder());
    WriteFile(path + ".unreadable", "kept before");
    WriteFile(path, "notes of mine, no section");
    // Captured only to keep the expected message out of the test output; the text itself is not
    // checked.
    testing::internal::CaptureStderr();
    Options().Save();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadFile(path + ".unreadable"), "kept before");
    EXPECT_EQ(ReadFile(path + ".unreadable-2"), "notes of mine, no section");
}

TEST_F(OptionsTest, ADamagedFileThatCannotBeMovedIsLeftAndTheFailedSaveIsSaidOnce) {
    // Permission bits do not hold root back, so the save would succeed and there would be no
    // failure to observe.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const std::string path = config.ConfigFolder() + "/talvrin.ini";
    fs::create_directories(config.ConfigFolder());
    WriteFile(path, "notes of mine, no section");
    // With 0500 the folder can be read and entered, but no file in it can be created, renamed or
    // removed. That blocks both setting the damaged file aside and writing a new one.
    chmod(config.ConfigFolder().c_str(), 0500);
    testing::internal::CaptureStderr();
    {
        Options options;
        options.Save();
        options.SetScreenSize(1);
        options.Save();
    }
    std::string said = testing::internal::GetCapturedStderr();
    // Write permission returns before the checks, so that the folder's content can be removed
    // afterwards whatever they find.
    chmod(config.ConfigFolder().c_str(), 0700);
    EXPECT_EQ(ReadFile(path), "notes of mine, no section");
    // Both saves fail, but the message comes once, so a lasting problem does not repeat it at
    // every save.
    EXPECT_EQ(CountOf(said, "Could not save " + path), 1u) << said;
    // The original is the only entry: the failed attempts left neither a kept copy nor a partly
    // written file.
    EXPECT_EQ(std::distance(fs::directory_iterator(config.ConfigFolder()), fs::directory_iterator()), 1);
}

// Uses the inode to see whether a save wrote. The second save has the same content and must leave
// the file alone. The third has a changed screen size and must put a new file in place; rewriting
// the old one where it lies would keep the inode and fail the last check.
TEST_F(OptionsTest, SavingWhatIsOnDiskAlreadyWritesNothing) {
    const std::string path = config.ConfigFolder() + "/talvrin.ini";
    Options options;
    options.Save();
    ino_t first = InodeOf(path);
    options.Save();
    EXPECT_EQ(InodeOf(path), first);
    options.SetScreenSize(1);
    options.Save();
    EXPECT_NE(InodeOf(path), first);
}
