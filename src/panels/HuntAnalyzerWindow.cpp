/*
 * Feeds the analyzer base window from the player's hunt session: the overrides hand it the
 * session, a copy of it, the start and end requests and the rows to show. The session is held by
 * the player store and is null while there is none, so callers of Session and CopySession must
 * expect null. The two send methods only pass a request to the protocol and leave the session as
 * it is.
 */
#include "panels/HuntAnalyzerWindow.h"

#include "protocol/Protocol.h"
#include "stores/PlayerStore.h"
#include "world/ItemTypes.h"

const AnalyzerSession* HuntAnalyzerWindow::Session() const {
    return player.huntSession.get();
}

// Copies the session into an object of its own, so the result outlives the store's session when
// that one is replaced or dropped.
std::shared_ptr<const AnalyzerSession> HuntAnalyzerWindow::CopySession() const {
    return player.huntSession ? std::make_shared<HuntAnalyzerSession>(*player.huntSession) : nullptr;
}

void HuntAnalyzerWindow::SendStart() {
    if (protocol)
        protocol->SendHuntAnalyzerStart();
}

// Ending a session goes out as the protocol's reset request.
void HuntAnalyzerWindow::SendEnd() {
    if (protocol)
        protocol->SendHuntAnalyzerReset();
}

std::vector<AnalyzerRow> HuntAnalyzerWindow::Rows(uint64_t now) const {
    const HuntAnalyzerSession* session = player.huntSession.get();
    // Without a session the same ten value rows stand in the same order, and the monster and item
    // lists are left out.
    if (!session)
        return {{AnalyzerRow::Value, "Duration", "Stopped", DurationIcon},
                {AnalyzerRow::Value, "Experience", "0", ExperienceIcon},
                {AnalyzerRow::Value, "Experience/hour", "0", 0},
                {AnalyzerRow::Value, "Damage", "0", DamageIcon},
                {AnalyzerRow::Value, "Damage/hour", "0", 0},
                {AnalyzerRow::Value, "Healing", "0", HealingIcon},
                {AnalyzerRow::Value, "Healing/hour", "0", 0},
                {AnalyzerRow::Value, "Loot", "0", LootIcon},
                {AnalyzerRow::Value, "Supplies", "0", SuppliesIcon},
                {AnalyzerRow::Value, "Profit", "0", ProfitIcon}};
    auto perHour = [&](const AnalyzerSeries& series) {
        return AnalyzerAmount(series.PerHour(session->start, session->end, now));
    };
    // Kept signed because a loss is negative: -250 takes LossIcon, while 0 and above take
    // ProfitIcon.
    int32_t profit = session->GetProfit();
    std::vector<AnalyzerRow> rows = {
        {AnalyzerRow::Value, "Duration", session->GetDurationText(now), DurationIcon},
        {AnalyzerRow::Value, "Experience", AnalyzerAmount(session->experience.total), ExperienceIcon},
        {AnalyzerRow::Value, "Experience/hour", perHour(session->experience), 0},
        {AnalyzerRow::Value, "Damage", AnalyzerAmount(session->damage.total), DamageIcon},
        {AnalyzerRow::Value, "Damage/hour", perHour(session->damage), 0},
        {AnalyzerRow::Value, "Healing", AnalyzerAmount(session->healing.total), HealingIcon},
        {AnalyzerRow::Value, "Healing/hour", perHour(session->healing), 0},
        {AnalyzerRow::Value, "Loot", AnalyzerAmount(session->loot.total) + " gold", LootIcon},
        {AnalyzerRow::Value, "Supplies", "-" + AnalyzerAmount(session->supplies.total) + " gold", SuppliesIcon},
        {AnalyzerRow::Value, "Profit", AnalyzerNumber(profit) + " gold", profit < 0 ? LossIcon : ProfitIcon},
        {AnalyzerRow::Header, "Monsters", "", 0},
    };
    // A count row carries number and name together in its first text, such as "3x Rat", and leaves
    // the second empty.
    for (const auto& [name, count] : session->killedMonsterList)
        rows.push_back({AnalyzerRow::Count, AnalyzerNumber(count) + "x " + name, "", 0});
    rows.push_back({AnalyzerRow::Gap, "", "", 0});
    rows.push_back({AnalyzerRow::Header, "Items", "", 0});
    const ItemTypes& types = ItemTypes::GetInstance();
    // Items the client knows no type of are left out here; the report still names them.
    for (const auto& [item, count] : session->lootedItemList)
        if (types.Get(item))
            rows.push_back({AnalyzerRow::Count, AnalyzerNumber(count) + "x " + types.GetName(item), "", 0});
    rows.push_back({AnalyzerRow::Gap, "", "", 0});
    return rows;
}
