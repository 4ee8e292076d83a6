// The saved layout's rules on plain ini files: which server channels are joined, container
// placements, the side windows' keys and their clamps, and names from the server
// that must not break the files.
#include "ReadFile.h"
#include "TempFolder.h"
#include "gamescreen/GameScreenLayout.h"
#include "gamescreen/WindowLayout.h"
#include "settings/IniFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <tuple>

namespace {

// Returns the names in the order JoinSavedChannels hands them to its callback, repeats included,
// so the tests pin order as well as content. The ini is passed by non-const reference because
// joining also writes to it: a second call on the same ini may give another list.
std::vector<std::string> Joined(IniFile& ini, bool firstRun) {
    std::vector<std::string> joined;
    JoinSavedChannels(ini, firstRun, [&](const std::string& name) { joined.push_back(name); });
    return joined;
}

// Saved and read back from disk.
IniFile RoundTrip(const IniFile& ini, const TempFolder& folder) {
    // EXPECT and not ASSERT, because ASSERT_TRUE can't be used in a function that returns a value.
    // Every call writes the same round.ini, which works because each file is loaded again before
    // the next one is saved.
    EXPECT_TRUE(ini.Save(folder.File("round.ini")));
    IniFile read;
    EXPECT_TRUE(read.Load(folder.File("round.ini")));
    return read;
}

} // namespace

TEST(GameScreenLayout, JoinsDefaultChannelsOnceThenWhatWasSaved) {
    IniFile ini;
    // A first run joins the six defaults although the ini holds no channel at all.
    EXPECT_EQ(Joined(ini, true),
              (std::vector<std::string>{"English", "World", "Trade", "Support", "Portuguese", "Polish"}));
    // This flag is what remembers that World was already offered; the later call finds it set and
    // leaves World alone.
    EXPECT_TRUE(ini.GetBool("defaults", "worldchannel"));
    // The player left World and kept Trade: World is not joined again on its own.
    ini.SetBool("channels", "Trade", true);
    // A channel saved as false is skipped like one that isn't saved. The first run must also not
    // have saved its six defaults as true, or English and the others would come back here next to
    // Trade.
    ini.SetBool("channels", "Help", false);
    EXPECT_EQ(Joined(ini, false), std::vector<std::string>{"Trade"});
    // An old configuration: "Chat" becomes "English", World is joined once.
    IniFile old;
    // No worldchannel flag is set in this ini, so World is added after the saved channels even
    // though this isn't a first run.
    old.SetBool("channels", "Chat", true);
    old.SetBool("channels", "Trade", true);
    EXPECT_EQ(Joined(old, false), (std::vector<std::string>{"English", "Trade", "World"}));
    EXPECT_EQ(old.GetString("channels", "Chat"), "false");
    EXPECT_EQ(old.GetString("channels", "English"), "true");
    // The second call depends on what the first one wrote: Chat is now false, English is a saved
    // key that comes after Trade, and World is gone because its single join is used up.
    EXPECT_EQ(Joined(old, false), (std::vector<std::string>{"Trade", "English"}));
}

TEST(GameScreenLayout, ContainerPlacementsComeBackInsideTheWindow) {
    IniFile containers;
    // Each value tests a limit against the 800 x 600 window used for loading: x 900 becomes 800, y
    // 580 becomes 550 (600 - 50) and width 300 becomes 241, while height 200 and scroll 4 pass
    // unchanged.
    SaveContainerPlacement(containers, "Rin", 3, {900, 580, 300, 200, 4});
    SaveContainerPlacement(containers, "Rin", 4, {10, 20, 100, 90, 0});
    // Saving keeps the raw 300; the limits are applied on loading, where the window's size is
    // known.
    EXPECT_EQ(containers.GetInt("containers Rin", "container3width"), 300);
    ContainerPlacement placement;
    ASSERT_TRUE(LoadContainerPlacement(containers, "Rin", 3, 800, 600, placement));
    EXPECT_EQ((std::vector<int>{placement.x, placement.y, placement.width, placement.height, placement.scroll}),
              (std::vector<int>{800, 550, 241, 200, 4}));
    ASSERT_TRUE(LoadContainerPlacement(containers, "Rin", 4, 800, 600, placement));
    // Width 100 is raised to the minimum of 165, and a position already inside the window stays as
    // it was.
    EXPECT_EQ((std::vector<int>{placement.x, placement.y, placement.width}), (std::vector<int>{10, 20, 165}));
    // The smallest int checks the lower end: both coordinates come back as -1048576, a value that
    // leaves room for further arithmetic without overflow.
    SaveContainerPlacement(containers, "Rin", 6, {INT_MIN, INT_MIN, 165, 200, 0});
    ASSERT_TRUE(LoadContainerPlacement(containers, "Rin", 6, 800, 600, placement));
    EXPECT_EQ((std::vector<int>{placement.x, placement.y}), (std::vector<int>{-(1 << 20), -(1 << 20)}));
    // Recognisable values show that a failed load leaves x alone, whether the container number is
    // missing (5) or the name has no section (Other).
    placement = {1, 2, 3, 4, 5};
    EXPECT_FALSE(LoadContainerPlacement(containers, "Rin", 5, 800, 600, placement));
    EXPECT_FALSE(LoadContainerPlacement(containers, "Other", 3, 800, 600, placement));
    EXPECT_EQ(placement.x, 1) << "untouched";
}

TEST(GameScreenLayout, ServerNamesNeverBreakTheFiles) {
    TempFolder folder;
    // The explicit length 8 keeps the bytes after the NUL, which a plain literal would cut off.
    // "%25" must come back as those same three characters, not decoded into something else.
    const std::string names[] = {
        "a=b", "[windows]", "x]\n[channels]\nTrade=true", std::string("nul\0byte", 8), "cr\rlf\n", "#hash", "%25",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        IniFile main;
        // The name serves as a key here and as part of a section's title in the containers file
        // below, so both places have to cope with it.
        main.SetBool("channels", name, true);
        main.SetInt("windows", "chath", 200);
        IniFile containers;
        SaveContainerPlacement(containers, name, 7, {11, 22, 200, 120, 3});
        for (const IniFile* file : {&main, &containers}) {
            // Two comment lines, a blank, one header and its lines per section, a blank after each.
            std::string text = file->Text();
            size_t lines = std::count(text.begin(), text.end(), '\n');
            // The main file has 3 opening lines and two sections of 3 (header, one key, blank), 9
            // in all; the containers file has 3 + 1 + 5 + 1 = 10. A line break written raw from a
            // name would raise the count.
            EXPECT_EQ(lines, file == &main ? 3u + 3u + 3u : 3u + 1u + 5u + 1u) << text;
        }
        IniFile mainRead = RoundTrip(main, folder);
        // Comparing the whole section also catches an extra key, such as a Trade smuggled in by
        // the third name.
        EXPECT_EQ(mainRead.GetSection("channels"), (IniFile::Pairs{{name, "true"}}));
        EXPECT_EQ(mainRead.GetInt("windows", "chath"), 200);
        EXPECT_EQ(mainRead.GetSection("windows").size(), 1u);
        IniFile containersRead = RoundTrip(containers, folder);
        ContainerPlacement placement;
        // All five values lie within the limits, so any difference after loading comes from the
        // file and not from clamping.
        ASSERT_TRUE(LoadContainerPlacement(containersRead, name, 7, 800, 600, placement));
        EXPECT_EQ((std::vector<int>{placement.x, placement.y, placement.width, placement.height, placement.scroll}),
                  (std::vector<int>{11, 22, 200, 120, 3}));
    }
}

TEST(GameScreenLayout, AFirstRunPlacesTheWindowsAndWritesEveryKey) {
    IniFile ini;
    WindowLayout layout = ReadWindowLayout(ini, 1000);
    struct Expected {
        SavedSideWindow window;
        SideWindowPlacement placement;
    };
    // With a width of 1000 the status window sits at 1000 - 165 = 835, and the people window
    // starts at y 119, directly below the status window's height of 119.
    const Expected expected[] = {
        {SavedSideWindow::Minimap, {0, 0, 165, 175, false}},     {SavedSideWindow::Actions, {0, 0, 165, 189, false}},
        {SavedSideWindow::Inventory, {0, 0, 165, 238, false}},   {SavedSideWindow::Status, {835, 0, 165, 119, false}},
        {SavedSideWindow::Friends, {835, 119, 165, 107, false}}, {SavedSideWindow::Fishing, {0, 0, 165, 90, false}},
        {SavedSideWindow::Pet, {0, 0, 165, 90, false}},          {SavedSideWindow::Battle, {0, 0, 165, 208, false}},
        {SavedSideWindow::HuntAnalyzer, {0, 0, 165, 120, false}},
        {SavedSideWindow::PartyAnalyzer, {0, 0, 165, 120, false}},
    };
    for (const Expected& e : expected) {
        const SideWindowPlacement& got = layout[e.window];
        EXPECT_EQ(std::make_tuple(got.x, got.y, got.width, got.height, got.minimized),
                  std::make_tuple(e.placement.x, e.placement.y, e.placement.width, e.placement.height,
                                  e.placement.minimized))
            << static_cast<int>(e.window);
    }
    EXPECT_FALSE(layout.spellBoxSize);

    WriteWindowLayout(ini, layout);
    for (const char* key : {"minimapx", "statusy", "friendsx", "inventoryminor", "partyaminimized", "battleheight",
                            "leftbarwidth", "rightbarwidth"})
        EXPECT_TRUE(ini.HasKey("windows", key)) << key;
    // The minimap's zoom, the action bar and fight mode keep their own until they were saved once.
    for (const char* key : {"minimapzoom2", "spellboxsize", "spellboxposition", "fightmode"})
        EXPECT_FALSE(ini.HasKey("windows", key)) << key;
    // The computed right-edge position is stored as a plain number, so from now on it counts as a
    // saved place.
    EXPECT_EQ(ini.GetInt("windows", "statusx"), 835);
}

TEST(GameScreenLayout, SavedWindowKeysAreHeldToTheirLimits) {
    struct Case {
        const char* key;
        const char* saved;
        // What the key holds after a read and a write.
        const char* written;
    };
    // The pairs show both ends of a range where it has them: minimap height 175 to 300, status
    // height 119 to 407, battle height 208 to 368, slot size 52 to 94. A zoom of 33 would be 8.25
    // times and is held to 32, which is 8.
    const Case cases[] = {
        {"minimapheight", "1000", "300"},  {"minimapheight", "10", "175"},   {"statusheight", "5", "119"},
        {"statusheight", "900", "407"},    {"friendsheight", "900", "900"},  {"battleheight", "100", "208"},
        {"huntheight", "700", "500"},      {"actionsheight", "400", "189"},  {"petwidth", "500", "241"},
        {"fishingwidth", "-3", "165"},     {"minimapzoom2", "6", "6"},       {"spellboxsize", "200", "94"},
        {"spellboxsize", "10", "52"},      {"inventoryminor", "true", "true"},
        // The minimap's zoom stays within 0.25..8 (saved four times over).
        {"minimapzoom2", "0", "1"},        {"minimapzoom2", "-8", "1"},      {"minimapzoom2", "33", "32"},
        {"minimapzoom2", "1", "1"},
        // Not read: the analyzers start shown, not minimised.
        {"huntminimized", "true", "false"},
        // Without a saved x the people window goes to the right edge, not minimised.
        {"friendsminimized", "true", "false"},
        {"battlex", "-40", "-40"},
        {"fightmode", "true", "true"},
        // No taller than the window can be made: a full group of people, the battle list's limit.
        {"friendsheight", "99999", "7577"}, {"battleheight", "500", "368"},
        // Places far beyond any screen come back 1 << 20 from its corner.
        {"friendsx", "2147483647", "1048576"}, {"battley", "-2147483648", "-1048576"}, {"minimapx", "-1", "-1"},
    };
    for (const Case& c : cases) {
        // A fresh ini for each case keeps one key from influencing another, which matters because
        // some keys are read only when others are present.
        IniFile ini;
        ini.SetString("windows", c.key, c.saved);
        // The write replaces the saved text in the same ini, so the check below sees the clamped
        // value in its exact written form.
        WriteWindowLayout(ini, ReadWindowLayout(ini, 1280));
        EXPECT_EQ(ini.GetString("windows", c.key), c.written) << c.key << " = " << c.saved;
    }
    // A dock side is read only with a slot size.
    IniFile ini;
    ini.SetInt("windows", "spellboxposition", 9);
    EXPECT_FALSE(ReadWindowLayout(ini, 1280).spellBoxSize);
    ini.SetInt("windows", "spellboxsize", 60);
    // With a size of 60 present the side is read, and 9 is held to the highest one, 3.
    EXPECT_EQ(ReadWindowLayout(ini, 1280).spellBoxPosition, 3);
}

TEST(GameScreenLayout, ASavedLayoutIsWrittenBackAsItWasRead) {
    TempFolder folder;
    IniFile ini;
    // These values all lie within their limits, so reading must not alter them. The 0 for
    // leftbarwidth has to stay 0 and not be taken for a missing width.
    const std::pair<const char*, int> saved[] = {{"minimapx", 12},    {"minimapy", 300},      {"minimapwidth", 200},
                                                 {"minimapheight", 250}, {"minimapzoom2", 6}, {"statusx", 7},
                                                 {"statusy", 8},      {"leftbarwidth", 0},    {"rightbarwidth", 230},
                                                 {"spellboxsize", 60}, {"spellboxposition", 2}};
    for (const auto& [key, value] : saved)
        ini.SetInt("windows", key, value);
    ini.SetBool("windows", "statusminimized", true);
    // This key must outlast the write below, which therefore can't start by emptying the section.
    ini.SetInt("windows", "actiongroup-Rin", 4);
    WindowLayout layout = ReadWindowLayout(ini, 1280);
    EXPECT_TRUE(layout[SavedSideWindow::Status].minimized);
    // The copy already holds the saved keys, so the checks after the write show that none of them
    // was changed by it.
    IniFile written = RoundTrip(ini, folder);
    WriteWindowLayout(written, layout);
    for (const auto& [key, value] : saved)
        EXPECT_EQ(written.GetInt("windows", key), value) << key;
    EXPECT_TRUE(written.GetBool("windows", "statusminimized"));
    EXPECT_EQ(written.GetInt("windows", "actiongroup-Rin"), 4);
}
