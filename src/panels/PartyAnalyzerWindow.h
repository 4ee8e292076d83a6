#pragma once
#include "panels/BaseAnalyzerWindow.h"

// The "Party Analyzer" side window: the party session's duration, loot, supplies and profit and a
// block per member (profit, damage, healing), or "Stopped" and zeros without one.
class PartyAnalyzerWindow : public BaseAnalyzerWindow {
public:
    static constexpr int MenuId = 413;

    PartyAnalyzerWindow(int windowId, PlayerStore& player, Protocol* protocol)
        : BaseAnalyzerWindow(windowId, player, protocol, MenuId) {}

    std::vector<AnalyzerRow> Rows(uint64_t now) const override;

protected:
    const AnalyzerSession* Session() const override;
    std::shared_ptr<const AnalyzerSession> CopySession() const override;
    void SendStart() override;
    void SendEnd() override;
};
