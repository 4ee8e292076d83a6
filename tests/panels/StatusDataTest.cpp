// What the party window, the minimap store and the tutorial overlay keep of the server's
// messages: members by name, quest-marker texts split at "|", and the bounds of each list.
#include "gamescreen/TutorialOverlay.h"
#include "stores/MinimapStore.h"
#include "panels/Party.h"

#include <gtest/gtest.h>

#include <string>

TEST(StatusDataTest, QuestMarkerTextsAreTheFirstTwoPartsAroundTheBar) {
    struct Case {
        std::string text;
        std::string first;
        std::string second;
    };
    // Only the first bar and the one after it matter: "a|b|c" loses its third part, and "a||c" has
    // an empty second part and does not skip on to "c".
    const Case cases[] = {
        {"Mill|Grind corn", "Mill", "Grind corn"},
        {"Mill", "Mill", ""},
        {"a|b|c", "a", "b"},
        {"", "", ""},
        {"|tail", "", "tail"},
        {"head|", "head", ""},
        {"a||c", "a", ""},
        {"|", "", ""},
    };
    MinimapStore store(nullptr, 0);
    for (const Case& test : cases) {
        store.AddQuestMarker(1, 2, 3, test.text, 4, 5);
        // The two numbers passed after the text come before both text parts in the marker.
        EXPECT_EQ(store.questMarkers.back(), (QuestMarker{1, 2, 3, 4, 5, test.first, test.second})) << test.text;
    }
    store.ClearQuestMarkers();
    EXPECT_TRUE(store.questMarkers.empty());
}

TEST(StatusDataTest, MarkerListsStopAtTheirBounds) {
    MinimapStore store(nullptr, 0);
    // Each entry gets its own first number, so equal entries being merged could not be what keeps
    // the list short.
    for (size_t i = 0; i < MinimapStore::MaxQuestMarkers + 5; ++i)
        store.AddQuestMarker(static_cast<int>(i), 0, 7, "x", 0, 0);
    for (size_t i = 0; i < MinimapStore::MaxClusters + 5; ++i)
        store.AddCluster({static_cast<int>(i), 0, 0, 0, ""});
    EXPECT_EQ(store.questMarkers.size(), MinimapStore::MaxQuestMarkers);
    EXPECT_EQ(store.clusters.size(), MinimapStore::MaxClusters);
}

TEST(StatusDataTest, PartyMembersAreKeptByNameAndBounded) {
    Party party(0, nullptr, {});
    party.AddOrUpdateMember({"Ann", 10});
    party.AddOrUpdateMember({"Bo", 20});
    party.AddOrUpdateMember({"Ann", 11});
    ASSERT_EQ(party.members.size(), 2u);
    EXPECT_EQ(party.members[0].level, 11) << "a known name is updated in place";
    EXPECT_TRUE(party.IsMember("Bo"));
    EXPECT_FALSE(party.IsMember("bo"));
    // All these names are new, so each would add a member, and two are there already.
    for (size_t i = 0; i < Party::MaxMembers + 5; ++i)
        party.AddOrUpdateMember({"member " + std::to_string(i)});
    EXPECT_EQ(party.members.size(), Party::MaxMembers);
}

TEST(StatusDataTest, TheTutorialOverlayKeepsTheNewestSteps) {
    TutorialOverlay overlay;
    for (size_t i = 0; i < TutorialOverlay::MaxSteps + 3; ++i)
        overlay.AddStep({static_cast<int>(i), {}, ""});
    // The size is asserted first, as front() on an empty list is undefined. Of the steps numbered
    // from 0, three are too many, so 0, 1 and 2 go and 3 is the oldest left.
    ASSERT_EQ(overlay.GetSteps().size(), TutorialOverlay::MaxSteps);
    EXPECT_EQ(overlay.GetSteps().front().target, 3);
}
