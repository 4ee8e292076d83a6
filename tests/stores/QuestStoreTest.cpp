// The quest store from the bytes of the quest-and-achievement message: each message may clear
// and refill it, and only content that differs from the last emit is emitted.
#include "StoreRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Builds message 42 with a quest count of 1, which makes a quest record follow the clear flag. The
// record always has two description lines and one location, so only the clear flag, id, progress
// and repeatable flag tell two of these messages apart.
RecordBytes OneQuest(int clear, int id, int progress, int repeatable) {
    RecordBytes bytes = RecordBytes().U8(42).U16(1).U8(clear).U16(id).String("Rats").U8(progress).U8(repeatable);
    // The cooldown is in the record only for a repeatable quest. Writing it for the others would
    // shift every field after it by four bytes.
    if (repeatable)
        bytes.U32(3600);
    bytes.U16(2).String("Kill the rats").String("in the Cellar");
    return bytes.U8(1).String("Cellar").U16(100).U16(200).U8(7);
}

// Builds message 42 with a quest count of 0, after which the clear flag is followed by the points
// held, the 500 possible points and the achievements.
RecordBytes Achievements(int clear, uint32_t points, const std::vector<std::string>& names) {
    RecordBytes bytes = RecordBytes().U8(42).U16(0).U8(clear).U32(points).U32(500);
    for (const std::string& name : names)
        bytes.String(name).U16(20).U16(5).U8(100).String("did it");
    // No count of achievements is sent, so an empty name marks the end of the list.
    return bytes.String("");
}

} // namespace

TEST(QuestStoreTest, MessagesEmitOncePerChangeAndNeverForTheSameContent) {
    struct Step {
        const char* name;
        RecordBytes message;
        int emits;
        size_t quests;
        size_t achievements;
    };
    // The rows run in order on one store, so each expectation rests on what the rows before it
    // left; moving or adding a row changes those after it. An emit belongs to one list: the row
    // with A, B and C expects 2, one for the quests that went and one for the achievements that
    // came. Sending B twice after B and D is a change although both messages hold two entries,
    // because only one distinct name remains.
    const Step steps[] = {
        {"one quest after a clear", OneQuest(1, 7, 50, 1), 1, 1, 0},
        {"the same quest again after a clear", OneQuest(1, 7, 50, 1), 0, 1, 0},
        {"its progress changes after a clear", OneQuest(1, 7, 60, 1), 1, 1, 0},
        {"its progress changes", OneQuest(0, 7, 100, 1), 1, 1, 0},
        {"a second quest without a clear", OneQuest(0, 8, 101, 0), 1, 2, 0},
        {"three achievements, no quests, after a clear", Achievements(1, 40, {"A", "B", "C"}), 2, 0, 3},
        {"the same again", Achievements(1, 40, {"A", "B", "C"}), 0, 0, 3},
        {"cleared down to one of them", Achievements(1, 40, {"B"}), 1, 0, 1},
        {"that one again without a clear", Achievements(0, 40, {"B"}), 0, 0, 1},
        {"a name sent twice is one achievement", Achievements(0, 40, {"D", "D"}), 1, 0, 2},
        {"the two again after a clear", Achievements(1, 40, {"B", "D"}), 0, 0, 2},
        {"the two in the other order after a clear", Achievements(1, 40, {"D", "B"}), 0, 0, 2},
        {"one of the two sent twice after a clear", Achievements(1, 40, {"B", "B"}), 1, 0, 1},
        {"the two once more after a clear", Achievements(1, 40, {"B", "D"}), 1, 0, 2},
        {"a quest beside them", OneQuest(0, 9, 10, 0), 1, 1, 2},
        // The quests' emit shows the achievements emptied; the same two then are a change again.
        {"the two again after a clear that takes the quest", Achievements(1, 40, {"B", "D"}), 2, 0, 2},
        {"both lists empty after a clear", Achievements(1, 40, {}), 1, 0, 0},
        {"nothing to clear, nothing sent", Achievements(1, 40, {}), 0, 0, 0},
    };
    StoreRig rig;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Deliver comes first, since the sizes below are those the message leaves. It counts the
        // emits of every signal the rig listens to, so a stray emit from another store would fail
        // the row too.
        EXPECT_EQ(rig.Deliver(step.message), step.emits);
        EXPECT_EQ(rig.quests.GetQuests().size(), step.quests);
        EXPECT_EQ(rig.quests.GetAchievements().size(), step.achievements);
    }
}

TEST(QuestStoreTest, TheRecordsAndPointsAreReadAsSent) {
    StoreRig rig;
    rig.Deliver(OneQuest(0, 7, 50, 1));
    // An empty list makes at() throw, which fails the test instead of reading past the end.
    const Quest quest = rig.quests.GetQuests().at(0);
    EXPECT_EQ(quest.questId, 7);
    EXPECT_EQ(quest.cooldown, 3600);
    EXPECT_TRUE(quest.repeatable);
    EXPECT_EQ(quest.descriptionLines, (std::vector<std::string>{"Kill the rats", "in the Cellar"}));
    ASSERT_EQ(quest.locations.size(), 1u);
    EXPECT_EQ(quest.locations[0], (QuestLocation{"Cellar", 100, 200, 7}));

    rig.Deliver(Achievements(0, 40, {"First"}));
    const Achievement achievement = rig.quests.GetAchievements().at(0);
    EXPECT_EQ(achievement.recommendedLevel, 20);
    EXPECT_EQ(achievement.points, 5);
    EXPECT_EQ(achievement.description, "did it");
    EXPECT_EQ(rig.quests.GetAchievementPoints(), 40);
    EXPECT_EQ(rig.quests.GetPossiblePoints(), 500);
    // With all 32 bits set the points are -1 as a signed number, and the 40 from the message
    // before stays.
    rig.Deliver(Achievements(0, 0xFFFFFFFFu, {}));
    EXPECT_EQ(rig.quests.GetAchievementPoints(), 40) << "a negative value keeps the points";
    rig.Deliver(OneQuest(0, 9, 10, 0));
    EXPECT_EQ(rig.quests.GetPossiblePoints(), 500) << "a quest message carries no points";
}

// The message stops right after entry 255, with no empty name to close the list. A reader that
// looked for one more name would run past the end of the bytes.
TEST(QuestStoreTest, AnAchievementListEndsAfter255Entries) {
    std::vector<std::string> names;
    // The names differ because a repeated name would merge into one entry and lower the final
    // size.
    for (int i = 0; i < 300; ++i)
        names.push_back("A" + std::to_string(i));
    RecordBytes bytes = RecordBytes().U8(42).U16(0).U8(0).U32(1).U32(1);
    // The last string of each entry is an empty description. Only an empty name ends the list, so
    // these must not stop the reading.
    for (int i = 0; i < 255; ++i)
        bytes.String(names[static_cast<size_t>(i)]).U16(0).U16(0).U8(0).String("");
    StoreRig rig;
    EXPECT_EQ(rig.Deliver(bytes), 1);
    EXPECT_EQ(rig.quests.GetAchievements().size(), 255u);
}

// The protocol keeps the records it reads into and the store the nodes of entries that went:
// a message with fewer lines, places or entries than the one before leaves nothing of it.
TEST(QuestStoreTest, EachMessageLeavesOnlyWhatItSent) {
    // Clears on each message and is never repeatable, so no cooldown is written. Place i gets the
    // coordinates i, i + 1 and 7: place 1 is expected as {"Place 1", 1, 2, 7}.
    auto quest = [](int id, const std::string& name, const std::vector<std::string>& lines, int places) {
        RecordBytes bytes = RecordBytes().U8(42).U16(1).U8(1).U16(id).String(name).U8(30).U8(0);
        bytes.U16(static_cast<int>(lines.size()));
        for (const std::string& line : lines)
            bytes.String(line);
        bytes.U8(places);
        for (int i = 0; i < places; ++i)
            bytes.String("Place " + std::to_string(i)).U16(i).U16(i + 1).U8(7);
        return bytes;
    };
    struct Step {
        const char* name;
        RecordBytes message;
        Quest expected;
    };
    // Lines go from 2 to 1 to 0 and places from 2 to 0 to 1, so both lists shrink at some step.
    // The last row takes up id 7 again with a new name, which would show anything kept from the
    // first.
    const Step steps[] = {
        {"a long quest", quest(7, "The long road to the far city", {"a first long line of text", "second"}, 2),
         {"The long road to the far city",
          {"a first long line of text", "second"},
          {{"Place 0", 0, 1, 7}, {"Place 1", 1, 2, 7}},
          30,
          0,
          7,
          false}},
        {"a shorter one in its place", quest(9, "Rats", {"one"}, 0), {"Rats", {"one"}, {}, 30, 0, 9, false}},
        {"one with no lines", quest(7, "Bats", {}, 1), {"Bats", {}, {{"Place 0", 0, 1, 7}}, 30, 0, 7, false}},
    };
    StoreRig rig;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        rig.Deliver(step.message);
        EXPECT_EQ(rig.quests.GetQuests(), std::vector<Quest>{step.expected});
    }

    // Each entry has one number in all three of its numeric fields and a description made from its
    // name, so values mixed between entries show up in the comparison.
    auto achievements = [](int clear, const std::vector<std::pair<std::string, int>>& entries) {
        RecordBytes bytes = RecordBytes().U8(42).U16(0).U8(clear).U32(1).U32(2);
        for (const auto& [name, points] : entries)
            bytes.String(name).U16(points).U16(points).U8(points).String(name + " done");
        return bytes.String("");
    };
    rig.Deliver(achievements(1, {{"First steps taken in the world", 10}, {"B", 20}, {"C", 30}}));
    // One short name follows three entries, the first of them long, so a leftover entry or
    // leftover text would break the equality.
    rig.Deliver(achievements(1, {{"Z", 40}}));
    EXPECT_EQ(rig.quests.GetAchievements(), (std::vector<Achievement>{{"Z", "Z done", 40, 40, 40}}));
    // Without a clear, Y is added and Z, already held, takes the new values: 60 replaces 40 and
    // the list has two entries, not three.
    rig.Deliver(achievements(0, {{"Y", 50}, {"Z", 60}}));
    std::vector<Achievement> held = rig.quests.GetAchievements();
    // Sorting by name keeps the check independent of the order in which the store returns its
    // entries.
    std::sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    EXPECT_EQ(held, (std::vector<Achievement>{{"Y", "Y done", 50, 50, 50}, {"Z", "Z done", 60, 60, 60}}));
}
