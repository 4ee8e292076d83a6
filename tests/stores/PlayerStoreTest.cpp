// The player store from the bytes of the statistics, dungeon-state and analyzer messages: one
// emit per change, none for equal data, and blocks without an emit stored all the same.
#include "StoreRig.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The blocks named by the mask are appended by the caller, from the lowest bit up and without
// separators. A block missing or out of order would shift every value after it.
RecordBytes Stats(uint32_t mask) {
    return RecordBytes().U8(20).U32(mask);
}

// The pet itself is the same in every call, so once it has been stored, any emit from this message
// comes from the conditions.
RecordBytes Pet(const std::vector<int>& conditions) {
    RecordBytes bytes = Stats(0x4000).U16(5).String("Rex").U8(1).U8(0).U8(3).U8(40).U8(2).U8(60);
    bytes.U16(static_cast<int>(conditions.size()));
    for (int id : conditions)
        bytes.U16(id);
    return bytes;
}

// Gives the 21 figures the values 1 to 21 in order, with a half added to those sent as floats. A
// figure read at the wrong place or with the wrong width thus shows up as a wrong number. The
// table has to follow the block's layout.
RecordBytes Combat() {
    RecordBytes bytes = Stats(0x2000);
    const bool isFloat[] = {true, true, true, true, false, true, true, true, false, false, true,
                            true, true, false, false, false, false, true, false, false, false};
    int value = 1;
    for (bool wide : isFloat) {
        if (wide)
            bytes.Float(static_cast<float>(value) + 0.5f);
        else
            bytes.U8(value);
        ++value;
    }
    return bytes;
}

// One message, the number of emits it must cause and a look at the store afterwards. A null check
// means that only the emits matter.
struct Step {
    const char* name;
    RecordBytes message;
    int emits;
    std::function<void(const PlayerStore&)> check;
};

} // namespace

TEST(PlayerStoreTest, StartsEmpty) {
    PlayerStore store;
    EXPECT_EQ(store.level + store.health + store.mana, 0);
    EXPECT_EQ(store.experience, 0u);
    EXPECT_TRUE(store.pet.name.empty());
    EXPECT_FALSE(store.huntSession);
    EXPECT_FALSE(store.partySession);
    EXPECT_FALSE(store.abilities.staminaKnown);
}

TEST(PlayerStoreTest, StatisticsBlocksEmitOncePerChangeAndNeverForEqualData) {
    PlayerStore::TalentLevels talents{};
    RecordBytes talentBlock = Stats(0x200).U16(12).U16(3);
    for (int i = 0; i < PlayerStore::TalentCount; ++i) {
        // The expected levels and the message are filled in the same pass with 0, 1, 2, 3, 0 and
        // so on, so neighbouring talents differ and a shifted read is noticed.
        talents[static_cast<size_t>(i)] = i % 4;
        talentBlock.U16(i % 4);
    }
    // The steps run in order on one store, so each builds on what the earlier ones left: "the same
    // health" causes no emit only because the step before it stored 100. Moving or removing a step
    // can change the emits of later ones.
    const Step steps[] = {
        {"health", Stats(0x1).U16(100), 1, [](auto& s) { EXPECT_EQ(s.health, 100); }},
        {"the same health", Stats(0x1).U16(100), 0, nullptr},
        {"health unchanged, mana and level new", Stats(0x1 | 0x2 | 0x8).U16(100).U16(50).U16(7).U16(2), 2,
         [](auto& s) {
             // Three blocks arrive, but health is still 100, so only mana and level emit.
             EXPECT_EQ(s.mana, 50);
             EXPECT_EQ(s.level, 7);
         }},
        {"experience with its trailing byte", Stats(0x10).U64(0x1'0000'0002ull).U8(30), 1,
         [](auto& s) { EXPECT_EQ(s.experience, 0x1'0000'0002ull); }},
        {"vocation and premium time", Stats(0x1000).U8(2).U8(3).U8(1).U32(1'900'000'000u), 1,
         [](auto& s) {
             EXPECT_EQ(s.vocation, 2);
             EXPECT_EQ(s.subclass, 3);
             EXPECT_TRUE(s.premiumActive);
             EXPECT_EQ(s.premiumEnd, 1'900'000'000u);
         }},
        {"premium ends: no time follows, no emit", Stats(0x1000).U8(2).U8(3).U8(0), 0,
         [](auto& s) {
             EXPECT_FALSE(s.premiumActive);
             // The end time stored by the step before is cleared along with the flag.
             EXPECT_EQ(s.premiumEnd, 0u);
         }},
        {"a pet and two conditions", Pet({14409, 14427}), 2,
         [](auto& s) {
             // Two emits, one for the pet and one for the conditions. The step after this sends
             // 14427 twice and in another order and must count as equal, so conditions compare as
             // a set.
             EXPECT_EQ(s.pet.name, "Rex");
             EXPECT_TRUE(s.pet.picksUpLoot);
             EXPECT_EQ(s.pet.tamingProgress, 60);
             EXPECT_TRUE(s.HasCondition(14427));
             EXPECT_FALSE(s.HasCondition(1));
         }},
        {"the same pet and conditions, in another order", Pet({14427, 14409, 14427}), 0, nullptr},
        {"no conditions left", Pet({}), 1, [](auto& s) { EXPECT_TRUE(s.conditions.empty()); }},
        {"talents", talentBlock, 1,
         [&](auto& s) {
             EXPECT_EQ(s.talentLevels, talents);
             EXPECT_EQ(s.talentPoints, 12);
             EXPECT_EQ(s.unspentTalentPoints, 3);
         }},
        {"gold in all, then carried", Stats(0x10000).U64(5000).U64(1200), 1,
         [](auto& s) {
             EXPECT_EQ(s.goldTotal, 5000u);
             EXPECT_EQ(s.carriedGold, 1200u);
         }},
        {"combat statistics are stored without an emit", Combat(), 0,
         [](auto& s) {
             // Each figure is its place in the block (a float's plus a half).
             const CombatStatistics expected{1.5f, 2.5f, 3.5f, 4.5f, 5,  6.5f, 7.5f, 8.5f, 9,  10, 11.5f,
                                             12.5f, 13.5f, 14, 15, 16, 17, 18.5f, 19, 20, 21};
             EXPECT_EQ(s.combat, expected);
             // The comparison above goes by position alone. These checks tie some names to their
             // places, 16, 18 and 19, which matters if fields of the same type are ever reordered.
             EXPECT_EQ(s.combat.arealArrow, 16);
             EXPECT_FLOAT_EQ(s.combat.lootBoost, 18.5f);
             EXPECT_EQ(s.combat.goldBoost, 19);
         }},
        {"the free reset", Stats(0x400).U8(1), 0, [](auto& s) { EXPECT_TRUE(s.freeTalentReset); }},
        {"the Abilities window's blocks are kept for it without an emit",
         Stats(0x4 | 0x20 | 0x40 | 0x80 | 0x100 | 0x800 | 0x8000)
             .U16(1).U16(2).U32(150).U16(3).U8(4).U8(5)
             .U16(1).U8(0xFF).U8(2).U16(1).U8(0).U8(2).U16(1).U8(0).U8(2).U16(1).U8(0).U8(2)
             .U16(1).U8(0).U8(2).U16(1).U8(0).U8(2).U16(7).U8(3).U8(9)
             .U8(100).U8(0).U8(10).U32(7200).U8(2).U8(30).Float(12.5f),
         0,
         [](auto& s) {
             const AbilityFigures& f = s.abilities;
             EXPECT_EQ(f.maxHealth, 1);
             EXPECT_EQ(f.maxMana, 2);
             // The rate is sent in hundredths, so 150 is 1.5.
             EXPECT_FLOAT_EQ(f.experienceRate, 1.5f);
             EXPECT_EQ(f.magicLevel, 3);
             EXPECT_EQ(f.magicLevelBonus, 4);
             EXPECT_EQ(f.magicLevelPercent, 5);
             // The message sends value, bonus, percent while SkillEntry holds value, percent,
             // bonus: 1, 0xFF, 2 becomes {1, 2, -1}.
             EXPECT_EQ(f.skills[0], (SkillEntry{1, 2, -1})) << "the bonus is a signed byte";
             EXPECT_EQ(f.skills[6], (SkillEntry{7, 9, 3}));
             EXPECT_EQ(f.stamina, 100);
             EXPECT_TRUE(f.staminaKnown);
             EXPECT_EQ(f.staminaBonus, 10);
             EXPECT_EQ(f.staminaSeconds, 7200u);
             EXPECT_EQ(f.trainingState, 2);
             EXPECT_EQ(f.trainingCap, 30);
             EXPECT_FLOAT_EQ(f.trainingPercent, 12.5f);
         }},
        {"level and experience keep the bonus level and the progress for the window",
         Stats(0x8 | 0x10).U16(8).U16(2).U64(900).U8(35), 2,
         [](auto& s) {
             EXPECT_EQ(s.abilities.bonusLevel, 2);
             EXPECT_EQ(s.abilities.levelPercent, 35);
         }},
        {"an unsigned rate stays positive; out-of-range states are taken as 0",
         Stats(0x20 | 0x800 | 0x8000).U32(0xFFFFFFFF).U8(50).U8(7).U8(5).U32(60).U8(9).U8(1).Float(1.0f), 0,
         [](auto& s) {
             // 0xFFFFFFFF hundredths are about 42949672.95, and floats of this size lie 4 apart,
             // which gives 42949672. Read as signed, the rate would be -0.01.
             EXPECT_FLOAT_EQ(s.abilities.experienceRate, 42949672.0f);
             // State 7 is stored as 0, yet its four bytes of time are still read; skipping them
             // would make the training block after it start at the wrong byte.
             EXPECT_EQ(s.abilities.staminaState, 0);
             EXPECT_EQ(s.abilities.staminaSeconds, 60u) << "a state beyond 3 still carries its time";
             EXPECT_EQ(s.abilities.trainingState, 0);
         }},
        {"a recovering stamina block has no time", Stats(0x800 | 0x1).U16(99).U8(100).U8(1).U8(10), 1,
         [](auto& s) {
             EXPECT_EQ(s.health, 99);
             EXPECT_EQ(s.abilities.staminaState, 1);
             // The 60 seconds from the step before are cleared, not kept.
             EXPECT_EQ(s.abilities.staminaSeconds, 0u);
         }},
        {"a mask of 0 reads nothing more", Stats(0), 0, nullptr},
    };
    StoreRig rig;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // EXPECT lets the later steps run after a failure, and the trace above names the step that
        // failed.
        EXPECT_EQ(rig.Deliver(step.message), step.emits);
        if (step.check)
            step.check(rig.player);
    }
}

TEST(PlayerStoreTest, ABlockCutShortAtTheFramesEndReadsTheTwoBytesPastItAsZeros) {
    StoreRig rig;
    // The second amount needs 8 bytes and the frame holds 6 of them. Low byte first, they are 00
    // 13 00 80 55 66, and with two zeros on top the result is 0x0000'6655'8000'1300.
    rig.rig.Deliver({Stats(0x10000).U64(7000).U32(0x8000'1300u).U8(0x55).U8(0x66).bytes});
    EXPECT_EQ(rig.RunPostedWork(), 1);
    EXPECT_EQ(rig.player.goldTotal, 7000u);
    EXPECT_EQ(rig.player.carriedGold, 0x6655'8000'1300ull);
}

TEST(PlayerStoreTest, TheDungeonStateIsStoredWithItsArrivalTimeWithoutAnEmit) {
    StoreRig rig;
    EXPECT_EQ(rig.Deliver(RecordBytes().U8(98).U8(1).U16(4).U32(600).U8(2)), 0);
    EXPECT_TRUE(rig.player.dungeonTimer.active);
    EXPECT_EQ(rig.player.dungeonTimer.number, 4);
    EXPECT_EQ(rig.player.dungeonTimer.durationSeconds, 600);
    EXPECT_EQ(rig.player.dungeonTimer.kind, 2);
    EXPECT_GT(rig.player.dungeonTimer.receivedAt, 0);
    // An inactive state ends after its flag, and the stored duration goes back to 0 with it.
    rig.Deliver(RecordBytes().U8(98).U8(0));
    EXPECT_FALSE(rig.player.dungeonTimer.active);
    EXPECT_EQ(rig.player.dungeonTimer.durationSeconds, 0);
}

TEST(PlayerStoreTest, AnalyzerMessagesCreateUpdateReplaceAndEndTheSessions) {
    StoreRig rig;
    // Builds one update. Sub-command 1 goes to the hunt and 4 to the party; the kinds used here
    // are 0 for loot, 2 for experience and 5 for a kill, with the monster or member in name.
    auto update = [](int sub, int kind, uint64_t value, const std::string& name) {
        return RecordBytes().U8(99).U8(sub).U8(kind).Varint(value).Varint(0).String(name);
    };
    // An update that arrives before any session creates one, with start 0 because the update
    // carries no start.
    EXPECT_EQ(rig.Deliver(update(1, 2, 300, "")), 0);
    ASSERT_TRUE(rig.player.huntSession);
    EXPECT_EQ(rig.player.huntSession->start, 0u);
    EXPECT_EQ(rig.player.huntSession->experience.total, 300u);

    // A full session replaces the one in place, so the experience total becomes 70 and not 370.
    // The first series is present, with two per-minute values, 30 and 40; the four after it are
    // absent and take one byte each.
    RecordBytes hunt = RecordBytes().U8(99).U8(0).Varint(1000).Varint(0);
    hunt.U8(1).Varint(70).Varint(20).U8(2).Varint(30).Varint(40);
    for (int series = 0; series < 4; ++series)
        hunt.U8(0);
    hunt.Varint(2).String("Wolf").Varint(3).String("Bear").Varint(5);
    hunt.Varint(1).U16(3031).Varint(12);
    rig.Deliver(hunt);
    // This reference is good only until the session ends below, so the later checks go through the
    // store again.
    const HuntAnalyzerSession& session = *rig.player.huntSession;
    EXPECT_EQ(session.start, 1000u);
    EXPECT_EQ(session.experience.total, 70u);
    EXPECT_EQ(session.experience.perMinute[1], 40u);
    ASSERT_EQ(session.killedMonsterList.size(), 2u);
    // Bear with 5 kills comes before Wolf with 3, although Wolf was sent first: the list is
    // ordered by kills.
    EXPECT_EQ(session.killedMonsterList[0].first, "Bear");
    EXPECT_EQ(session.lootedItems.at(3031), 12);

    // Each message counts one kill, so Wolf goes from 3 to 6, passes Bear's 5 and moves to the
    // front of the list.
    for (int kill = 0; kill < 3; ++kill)
        rig.Deliver(update(1, 5, 0, "Wolf"));
    EXPECT_EQ(rig.player.huntSession->killedMonsters.at("Wolf"), 6);
    EXPECT_EQ(rig.player.huntSession->killedMonsterList[0].first, "Wolf");

    rig.Deliver(RecordBytes().U8(99).U8(2));
    EXPECT_FALSE(rig.player.huntSession);
    // Ending a hunt that is already over changes nothing.
    rig.Deliver(RecordBytes().U8(99).U8(2));
    EXPECT_FALSE(rig.player.huntSession);

    RecordBytes party = RecordBytes().U8(99).U8(3).Varint(50).Varint(0).U8(0).U8(0).U8(1).String("Ana");
    for (int series = 0; series < 4; ++series)
        party.U8(0);
    rig.Deliver(party);
    ASSERT_TRUE(rig.player.partySession);
    // Bo is not in the party yet, so the update adds him as a second member, and the 80 counts
    // both for him and for the whole group.
    rig.Deliver(update(4, 0, 80, "Bo"));
    const PartyAnalyzerSession& group = *rig.player.partySession;
    ASSERT_EQ(group.members.size(), 2u);
    EXPECT_EQ(group.members[1].name, "Bo");
    EXPECT_EQ(group.members[1].loot.total, 80u);
    EXPECT_EQ(group.loot.total, 80u);
    rig.Deliver(RecordBytes().U8(99).U8(7));
    EXPECT_TRUE(rig.player.partySession) << "an unknown sub-command changes nothing";
    rig.Deliver(RecordBytes().U8(99).U8(5));
    EXPECT_FALSE(rig.player.partySession);
}
