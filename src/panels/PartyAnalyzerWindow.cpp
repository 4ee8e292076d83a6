/*
 * Turns the player's party session into the rows of the analyzer window and sends its start and
 * end requests. The session belongs to the player store and is looked up afresh on each call, so
 * nothing is cached here and a missing session is a normal state in Rows and CopySession.
 */
#include "panels/PartyAnalyzerWindow.h"

#include "protocol/Protocol.h"
#include "stores/PlayerStore.h"

namespace {

// A profit of exactly 0 gets the profit icon; only a negative one gets the loss icon.
AnalyzerRow ProfitRow(int32_t profit) {
    return {AnalyzerRow::Value, "Profit", AnalyzerNumber(profit) + " gold",
            profit < 0 ? BaseAnalyzerWindow::LossIcon : BaseAnalyzerWindow::ProfitIcon};
}

} // namespace

const AnalyzerSession* PartyAnalyzerWindow::Session() const {
    return player.partySession.get();
}

// Copies the full PartyAnalyzerSession, so its members stay with it although the result is handed
// back as the base type.
std::shared_ptr<const AnalyzerSession> PartyAnalyzerWindow::CopySession() const {
    return player.partySession ? std::make_shared<PartyAnalyzerSession>(*player.partySession) : nullptr;
}

// Does nothing without a protocol, as does SendEnd. Neither of them touches partySession.
void PartyAnalyzerWindow::SendStart() {
    if (protocol)
        protocol->SendPartyAnalyzerStart();
}

void PartyAnalyzerWindow::SendEnd() {
    if (protocol)
        protocol->SendPartyAnalyzerReset();
}

std::vector<AnalyzerRow> PartyAnalyzerWindow::Rows(uint64_t now) const {
    const PartyAnalyzerSession* session = player.partySession.get();
    if (!session)
        return {{AnalyzerRow::Value, "Duration", "Stopped", DurationIcon},
                {AnalyzerRow::Value, "Loot", "0", LootIcon},
                {AnalyzerRow::Value, "Supplies", "0", SuppliesIcon},
                {AnalyzerRow::Value, "Profit", "0", ProfitIcon}};
    std::vector<AnalyzerRow> rows = {
        {AnalyzerRow::Value, "Duration", session->GetDurationText(now), DurationIcon},
        {AnalyzerRow::Value, "Loot", AnalyzerAmount(session->loot.total) + " gold", LootIcon},
        {AnalyzerRow::Value, "Supplies", "-" + AnalyzerAmount(session->supplies.total) + " gold", SuppliesIcon},
        ProfitRow(session->GetProfit()),
    };
    // Each member adds four rows after the four totals, in the session's order: three members give
    // 4 + 3 * 4 = 16 rows.
    for (const PartyAnalyzerMember& member : session->members) {
        rows.push_back({AnalyzerRow::Header, member.name, "", 0});
        rows.push_back(ProfitRow(member.GetProfit()));
        rows.push_back({AnalyzerRow::Value, "Damage", AnalyzerAmount(member.damage.total), DamageIcon});
        rows.push_back({AnalyzerRow::Value, "Healing", AnalyzerAmount(member.healing.total), HealingIcon});
    }
    return rows;
}
