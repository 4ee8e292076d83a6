// The saved layout's rules on plain ini files: which server channels are joined, container
// placements and their clamps, and names from the server that must not break the files.
#include "ReadFile.h"
#include "TempFolder.h"
#include "app/IniFile.h"
#include "gamescreen/GameScreenLayout.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Joined(IniFile& ini, bool firstRun) {
    std::vector<std::string> joined;
    JoinSavedChannels(ini, firstRun, [&](const std::string& name) { joined.push_back(name); });
    return joined;
}

// Saved and read back from disk.
IniFile RoundTrip(const IniFile& ini, const TempFolder& folder) {
    EXPECT_TRUE(ini.Save(folder.File("round.ini")));
    IniFile read;
    EXPECT_TRUE(read.Load(folder.File("round.ini")));
    return read;
}

} // namespace

TEST(GameScreenLayout, JoinsDefaultChannelsOnceThenWhatWasSaved) {
    IniFile ini;
    EXPECT_EQ(Joined(ini, true),
              (std::vector<std::string>{"English", "World", "Trade", "Support", "Portuguese", "Polish"}));
    EXPECT_TRUE(ini.GetBool("defaults", "worldchannel"));
    // The player left World and kept Trade: World is not joined again on its own.
    ini.SetBool("channels", "Trade", true);
    ini.SetBool("channels", "Help", false);
    EXPECT_EQ(Joined(ini, false), std::vector<std::string>{"Trade"});
    // An old configuration: "Chat" becomes "English", World is joined once.
    IniFile old;
    old.SetBool("channels", "Chat", true);
    old.SetBool("channels", "Trade", true);
    EXPECT_EQ(Joined(old, false), (std::vector<std::string>{"English", "Trade", "World"}));
    EXPECT_EQ(old.GetString("channels", "Chat"), "false");
    EXPECT_EQ(old.GetString("channels", "English"), "true");
    EXPECT_EQ(Joined(old, false), (std::vector<std::string>{"Trade", "English"}));
}

TEST(GameScreenLayout, ContainerPlacementsComeBackInsideTheWindow) {
    IniFile containers;
    SaveContainerPlacement(containers, "Rin", 3, {900, 580, 300, 200, 4});
    SaveContainerPlacement(containers, "Rin", 4, {10, 20, 100, 90, 0});
    EXPECT_EQ(containers.GetInt("containers Rin", "container3width"), 300);
    ContainerPlacement placement;
    ASSERT_TRUE(LoadContainerPlacement(containers, "Rin", 3, 800, 600, placement));
    EXPECT_EQ((std::vector<int>{placement.x, placement.y, placement.width, placement.height, placement.scroll}),
              (std::vector<int>{800, 550, 241, 200, 4}));
    ASSERT_TRUE(LoadContainerPlacement(containers, "Rin", 4, 800, 600, placement));
    EXPECT_EQ((std::vector<int>{placement.x, placement.y, placement.width}), (std::vector<int>{10, 20, 165}));
    placement = {1, 2, 3, 4, 5};
    EXPECT_FALSE(LoadContainerPlacement(containers, "Rin", 5, 800, 600, placement));
    EXPECT_FALSE(LoadContainerPlacement(containers, "Other", 3, 800, 600, placement));
    EXPECT_EQ(placement.x, 1) << "untouched";
}

TEST(GameScreenLayout, ServerNamesNeverBreakTheFiles) {
    TempFolder folder;
    const std::string names[] = {
        "a=b", "[windows]", "x]\n[channels]\nTrade=true", std::string("nul\0byte", 8), "cr\rlf\n", "#hash", "%25",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        IniFile main;
        main.SetBool("channels", name, true);
        main.SetInt("windows", "chath", 200);
        IniFile containers;
        SaveContainerPlacement(containers, name, 7, {11, 22, 200, 120, 3});
        for (const IniFile* file : {&main, &containers}) {
            // Two comment lines, a blank, one header and its lines per section, a blank after each.
            std::string text = file->Text();
            size_t lines = std::count(text.begin(), text.end(), '\n');
            EXPECT_EQ(lines, file == &main ? 3u + 3u + 3u : 3u + 1u + 5u + 1u) << text;
        }
        IniFile mainRead = RoundTrip(main, folder);
        EXPECT_EQ(mainRead.GetSection("channels"), (IniFile::Pairs{{name, "true"}}));
        EXPECT_EQ(mainRead.GetInt("windows", "chath"), 200);
        EXPECT_EQ(mainRead.GetSection("windows").size(), 1u);
        IniFile containersRead = RoundTrip(containers, folder);
        ContainerPlacement placement;
        ASSERT_TRUE(LoadContainerPlacement(containersRead, name, 7, 800, 600, placement));
        EXPECT_EQ((std::vector<int>{placement.x, placement.y, placement.width, placement.height, placement.scroll}),
                  (std::vector<int>{11, 22, 200, 120, 3}));
    }
}
