#pragma once
#include "stores/AnalyzerSession.h"

#include <string>
#include <vector>

// One member of a party session.
struct PartyAnalyzerMember {
    AnalyzerSeries loot;
    AnalyzerSeries supplies;
    std::string name;
    AnalyzerSeries damage;
    AnalyzerSeries healing;

    // Loot minus supplies on the low 32 bits, as the session's profit.
    int32_t GetProfit() const { return ProfitAnalyzer{loot, supplies}.GetProfit(); }
};

// A hunt in a party: the party's loot and supplies and each member's share.
//
// Bound: at most MaxMembers members, in the order they were first seen; updates for further
// names are dropped.
class PartyAnalyzerSession : public AnalyzerSession, public ProfitAnalyzer {
public:
    static constexpr size_t MaxMembers = 255;

    bool HasData(uint64_t now) override;
    void Reset(uint64_t now) override;
    void Apply(const AnalyzerUpdate& update) override;
    std::string GetReport(const std::function<std::string(int)>& itemName, uint64_t now) const override;

    // The member with exactly that name, appended all zero when new; null once the party is full.
    PartyAnalyzerMember* FindOrAddMember(const std::string& name);

    std::vector<PartyAnalyzerMember> members;
};
