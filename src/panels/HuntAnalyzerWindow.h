#pragma once
#include "panels/BaseAnalyzerWindow.h"

// The "Hunt Analyzer" side window: the player's hunt session (duration, experience, damage and
// healing with their hourly rates, loot, supplies and profit, the monsters killed and the items
// looted), or "Stopped" and zeros without one.
class HuntAnalyzerWindow : public BaseAnalyzerWindow {
public:
    static constexpr int MenuId = 412;

    HuntAnalyzerWindow(int windowId, PlayerStore& player, Protocol* protocol)
        : BaseAnalyzerWindow(windowId, player, protocol, MenuId) {}

    std::vector<AnalyzerRow> Rows(uint64_t now) const override;

protected:
    const AnalyzerSession* Session() const override;
    std::shared_ptr<const AnalyzerSession> CopySession() const override;
    void SendStart() override;
    void SendEnd() override;
};
