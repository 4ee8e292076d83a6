// Analyzer sessions: series reading and moving, hourly rates, updates, bounds and the reports.
#include "RecordReader.h"
#include "engine/TextFormat.h"
#include "protocol/AnalyzerRecords.h"

#include <gtest/gtest.h>

// The record is a leading 1, the total, the minute, an amount count and the amounts, here 70 of
// them with the values 1 to 70. The array holds sixty, so its last place keeps 60.
TEST(AnalyzerSessionTest, ASeriesKeepsSixtyMinutesAndSkipsTheRest) {
    RecordBytes bytes = RecordBytes().U8(1).Varint(5000).Varint(123).U8(70);
    for (int i = 0; i < 70; ++i)
        bytes.Varint(static_cast<uint64_t>(i + 1));
    // A marker right behind the amounts: reading 42 next proves that all 70 were consumed. A
    // reader that stopped at sixty would leave the following field of a real message misaligned.
    bytes.U8(42);
    auto message = bytes.Message();
    AnalyzerSeries series;
    ReadAnalyzerSeries(series, *message);
    EXPECT_EQ(series.total, 5000u);
    EXPECT_EQ(series.minute, 123u);
    EXPECT_EQ(series.perMinute[59], 60u);
    EXPECT_EQ(message->GetByte(), 42) << "the ten extra amounts were read and dropped";
    // A leading 0 stands for a series without data. It must reset an object that still holds the
    // earlier values, because callers read into the same series again.
    auto empty = RecordBytes().U8(0).Message();
    ReadAnalyzerSeries(series, *empty);
    EXPECT_EQ(series, AnalyzerSeries{});
}

TEST(AnalyzerSessionTest, HourlyRatesAndMovingToTheCurrentMinute) {
    AnalyzerSeries series;
    series.perMinute.fill(10);
    EXPECT_EQ(series.PerHour(0, 100, 0), 0u) << "total 0";
    series.total = 1000;
    // A short session is scaled from its total: 1000 in 100 seconds is 1000 * 3600 / 100 = 36,000.
    EXPECT_EQ(series.PerHour(1000, 1100, 0), 36000u);
    EXPECT_EQ(series.PerHour(1000, 0, 1100), 36000u) << "a running session counts to now";
    // At 301 seconds the total would scale to about 11,960, so the 600 comes from the minutes
    // instead: sixty entries of 10.
    EXPECT_EQ(series.PerHour(1000, 1301, 0), 600u);
    // A session of no length gives 0 rather than a division by zero.
    EXPECT_EQ(series.PerHour(1000, 1000, 0), 0u);

    series.minute = 100;
    series.perMinute[0] = 7;
    EXPECT_FALSE(series.Advance(100));
    // Index 0 is the current minute. Moving from 100 to 102 shifts the entries by two, so the 7
    // lands at index 2 and zeros fill the new minutes. A jump of sixty or more, as from 102 to
    // 200, leaves nothing of the old ones.
    EXPECT_TRUE(series.Advance(102));
    EXPECT_EQ(series.perMinute[0], 0u);
    EXPECT_EQ(series.perMinute[1], 0u);
    EXPECT_EQ(series.perMinute[2], 7u);
    EXPECT_TRUE(series.Advance(200));
    EXPECT_EQ(series.perMinute[2], 0u);
    EXPECT_EQ(series.minute, 200u);
}

TEST(AnalyzerSessionTest, HuntUpdatesAndTheirBounds) {
    HuntAnalyzerSession hunt;
    hunt.Apply({5, 0, 0, "Wolf"});
    hunt.Apply({5, 0, 0, "Wolf"});
    hunt.Apply({6, 4, 3031, ""});
    // Item ids are cut to 16 bits, so 3031 + 65536 counts as 3031 again and the amounts add up to
    // 4 + 3 = 7.
    hunt.Apply({6, 3, 3031 + 65536, ""});
    hunt.Apply({0, 100, 0, ""});
    // Kind 9 is unknown and changes nothing; the loot below stays at the 100 that kind 0 added.
    hunt.Apply({9, 100, 0, ""});
    EXPECT_EQ(hunt.killedMonsters.at("Wolf"), 2);
    EXPECT_EQ(hunt.lootedItems.at(3031), 7);
    EXPECT_EQ(hunt.loot.total, 100u);
    EXPECT_EQ(hunt.loot.perMinute[0], 100u);
    // Wolf already holds one place, so the last eleven new names are refused. The map and the list
    // must stop together.
    for (size_t i = 0; i < HuntAnalyzerSession::MaxKilledMonsterKinds + 10; ++i)
        hunt.Apply({5, 0, 0, "M" + std::to_string(i)});
    EXPECT_EQ(hunt.killedMonsters.size(), HuntAnalyzerSession::MaxKilledMonsterKinds);
    EXPECT_EQ(hunt.killedMonsterList.size(), HuntAnalyzerSession::MaxKilledMonsterKinds);
    EXPECT_FALSE(hunt.HasData(hunt.loot.minute * 60 + 59)) << "still the same minute";
    hunt.end = 10;
    EXPECT_FALSE(hunt.HasData(1'000'000)) << "an ended session";
}

TEST(AnalyzerSessionTest, PartyUpdatesAddMembersInOrderUpToTheBound) {
    PartyAnalyzerSession party;
    party.Apply({0, 300, 0, "Ana"});
    party.Apply({2, 500, 0, "Bo"});
    party.Apply({3, 200, 0, "Bo"});
    party.Apply({1, 50, 0, "Ana"});
    ASSERT_EQ(party.members.size(), 2u);
    EXPECT_EQ(party.members[1].damage.total, 500u);
    EXPECT_EQ(party.members[1].healing.total, 200u);
    EXPECT_EQ(party.loot.total, 300u);
    // Profit is loot less supplies over the whole party: 300 - 50.
    EXPECT_EQ(party.GetProfit(), 250);
    // Ana and Bo count towards the bound, so the last five names find no place.
    for (size_t i = 0; i < PartyAnalyzerSession::MaxMembers + 3; ++i)
        party.Apply({0, 1, 0, "P" + std::to_string(i)});
    EXPECT_EQ(party.members.size(), PartyAnalyzerSession::MaxMembers);
}

TEST(AnalyzerSessionTest, ReportsListTheSessionLineByLine) {
    HuntAnalyzerSession hunt;
    hunt.start = 1'700'000'000;
    // Setting the totals directly leaves the minutes empty. This session runs 3660 seconds, long
    // enough for the rates to come from the minutes, hence the hourly lines of 0 in the expected
    // text.
    hunt.experience.total = 1234567;
    hunt.loot.total = 100;
    hunt.supplies.total = 300;
    hunt.Apply({5, 0, 0, "Wolf"});
    hunt.Apply({6, 2, 3031, ""});
    uint64_t now = hunt.start + 3660;
    std::string report = hunt.GetReport([](int id) { return "item " + std::to_string(id); }, now);
    std::string expected = "Session data: From " + FormatDateTime(1'700'000'000) + " to " +
                           FormatDateTime(static_cast<int64_t>(now)) +
                           "\r\nSession: 01:01h\r\nRaw XP Gain: 1,234,567\r\nXP Gain: 1,234,567\r\n"
                           "Raw XP/h: 0\r\nXP/h: 0\r\nLoot: 100\r\nSupplies: 300\r\nBalance: -200\r\n"
                           "Damage: 0\r\nDamage/h: 0\r\nHealing: 0\r\nHealing/h: 0\r\n"
                           "Killed Monsters:\r\n  1x Wolf\r\nLooted Items:\r\n  2x item 3031\r\n"
                           "Game: Talvrin Online\r\n";
    EXPECT_EQ(report, expected);
    hunt.end = hunt.start + 60;
    EXPECT_NE(hunt.GetReport([](int) { return ""; }, now).find(" to " + FormatDateTime(1'700'000'060)),
              std::string::npos);
    // Sixty seconds read as 01:00, minutes and seconds, whereas the report's session line counts
    // hours and minutes.
    EXPECT_EQ(hunt.GetDurationText(now), "01:00");
    // A clock before the start gives zero even with a later end set; an unsigned difference would
    // otherwise wrap to a huge duration.
    EXPECT_EQ(hunt.GetDurationText(hunt.start - 1), "00:00");
    hunt.end = hunt.start - 60;
    EXPECT_EQ(hunt.GetDurationText(now), "00:00") << "an end before the start";
    hunt.end = hunt.start + 60;
    EXPECT_NE(hunt.GetReport([](int) { return ""; }, hunt.start - 1).find("\r\nSession: 00:00h\r\n"),
              std::string::npos);

    // The server's totals are u64: past the signed range they keep their digits.
    hunt.loot.total = 1ull << 63;
    EXPECT_NE(hunt.GetReport([](int) { return ""; }, now).find("\r\nLoot: 9,223,372,036,854,775,808\r\n"),
              std::string::npos);

    PartyAnalyzerSession party;
    party.start = 1'700'000'000;
    party.Apply({2, 500, 0, "Bo"});
    party.Apply({3, 200, 0, "Bo"});
    std::string partyReport = party.GetReport([](int) { return ""; }, now);
    EXPECT_NE(partyReport.find("Loot Type: Shop\r\n"), std::string::npos);
    EXPECT_NE(partyReport.find("Bo\r\n  Loot: 0\r\n  Supplies: 0\r\n  Balance: 0\r\n  Damage: 500\r\n  Healing: 200\r\n"),
              std::string::npos);
}
