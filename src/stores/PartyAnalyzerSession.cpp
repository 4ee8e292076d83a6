/*
 * Tallies a party hunt from single updates. Apply checks the kind, finds the member by name and
 * books the value in that member's series; loot and supplies also go into the party totals.
 * HasData moves those totals on by the minute while the session runs, and GetReport writes both
 * levels out as text.
 */
#include "stores/PartyAnalyzerSession.h"

namespace {

namespace UpdateKind {
constexpr uint8_t Loot = 0;
constexpr uint8_t Supplies = 1;
constexpr uint8_t Damage = 2;
constexpr uint8_t Healing = 3;
} // namespace UpdateKind

} // namespace

bool PartyAnalyzerSession::HasData(uint64_t now) {
    if (end != 0)
        return false;
    uint64_t minute = now / AnalyzerSeries::SecondsPerMinute;
    bool moved = loot.Advance(minute);
    // Advance stands left of the || so that supplies moves on even when loot already did; the
    // other way round it would be skipped.
    moved = supplies.Advance(minute) || moved;
    return moved;
}

void PartyAnalyzerSession::Reset(uint64_t now) {
    start = now;
    end = 0;
    loot = {};
    supplies = {};
    members.clear();
}

void PartyAnalyzerSession::Apply(const AnalyzerUpdate& update) {
    // Turned away before the lookup, so that an unknown kind such as 4 adds no member.
    if (update.kind > UpdateKind::Healing)
        return;
    PartyAnalyzerMember* member = FindOrAddMember(update.name);
    switch (update.kind) {
    case UpdateKind::Loot:
        // The party total counts the value even when the party is full and member is null.
        loot.Add(update.value);
        if (member)
            member->loot.Add(update.value);
        break;
    case UpdateKind::Supplies:
        supplies.Add(update.value);
        if (member)
            member->supplies.Add(update.value);
        break;
    case UpdateKind::Damage:
        if (member)
            member->damage.Add(update.value);
        break;
    default:
        if (member)
            member->healing.Add(update.value);
        break;
    }
}

// The pointer holds only until members next grows or is cleared, as the vector may move its
// elements.
PartyAnalyzerMember* PartyAnalyzerSession::FindOrAddMember(const std::string& name) {
    for (PartyAnalyzerMember& member : members) {
        if (member.name == name)
            return &member;
    }
    if (members.size() >= MaxMembers)
        return nullptr;
    members.push_back({});
    members.back().name = name;
    return &members.back();
}

std::string PartyAnalyzerSession::GetReport(const std::function<std::string(int)>&, uint64_t now) const {
    std::string report = ReportHeader(now);
    report += "Loot Type: Shop\r\n";
    report += "Loot: " + FormatReportAmount(loot.total) + "\r\n";
    report += "Supplies: " + FormatReportAmount(supplies.total) + "\r\n";
    // A loss shows as negative: loot 100 and supplies 250 give -150.
    report += "Balance: " + FormatReportNumber(GetProfit()) + "\r\n";
    for (const PartyAnalyzerMember& member : members) {
        report += member.name + "\r\n";
        report += "  Loot: " + FormatReportAmount(member.loot.total) + "\r\n";
        report += "  Supplies: " + FormatReportAmount(member.supplies.total) + "\r\n";
        report += "  Balance: " + FormatReportNumber(member.GetProfit()) + "\r\n";
        report += "  Damage: " + FormatReportAmount(member.damage.total) + "\r\n";
        report += "  Healing: " + FormatReportAmount(member.healing.total) + "\r\n";
    }
    report += "Game: Talvrin Online\r\n";
    return report;
}
