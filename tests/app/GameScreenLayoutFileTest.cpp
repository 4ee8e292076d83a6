// The window layout in the talvrin.ini the client writes when a game screen of a character ends.
#include "StartedClient.h"
#include "app/Main.h"
#include "gamescreen/GameScreen.h"
#include "settings/IniFile.h"
#include "settings/Options.h"
#include "world/Creature.h"
#include "world/Map.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Ends a game screen that has a named character, saves the options and compares the key names of
// the file's "windows" section, in file order, with a list built here. Values are not compared.
TEST(GameScreenLayoutFile, ANewFileHoldsTheWindowKeysInTheirOrder) {
    StartedClient client;
    ASSERT_TRUE(client.Start());
    auto screen = std::make_unique<GameScreen>(1, client.App().GameServices());
    // A character, whose current action bar is kept too.
    constexpr uint32_t OwnId = 7;
    auto own = std::make_unique<Creature>();
    own->SetId(OwnId);
    own->SetName("Rin");
    // Taken before the move below, which leaves own null; the map then owns the creature and the
    // local player only points to it.
    Creature* character = own.get();
    screen->map->ownCreatureId = OwnId;
    screen->map->AddCreature(std::move(own));
    screen->map->GetLocalPlayer().SetCreature(character);
    // The screen must end before Save, since its end is what hands the layout to the options.
    screen.reset();
    client.App().GetOptions()->Save();

    IniFile saved;
    ASSERT_TRUE(saved.Load(client.Config().ConfigFolder() + "/talvrin.ini"));
    // Each key followed by a blank, so that a difference shows whole.
    std::string keys;
    for (const auto& [key, value] : saved.GetSection("windows"))
        keys += key + " ";
    std::vector<std::string> expected;
    // Five keys for each of ten windows, with one extra for two of them. The minimap's run is
    // minimapx, minimapy, minimapzoom2, minimapwidth, minimapheight, minimapminimized; the
    // inventory's extra comes last.
    for (std::string window : {"minimap", "actions", "inventory", "status", "friends", "fishing", "pet", "battle",
                               "hunt", "partya"}) {
        expected.insert(expected.end(), {window + "x", window + "y"});
        if (window == "minimap")
            expected.push_back("minimapzoom2");
        expected.insert(expected.end(), {window + "width", window + "height", window + "minimized"});
        if (window == "inventory")
            expected.push_back("inventoryminor");
    }
    // The action bar's key ends in the character's name, here Rin.
    expected.insert(expected.end(), {"chath", "leftbarwidth", "rightbarwidth", "actiongroup-Rin", "spellboxsize",
                                     "spellboxposition", "fightmode"});
    std::string expectedKeys;
    for (const std::string& key : expected)
        expectedKeys += key + " ";
    EXPECT_EQ(keys, expectedKeys);
}
