#pragma once
#include "stores/AnalyzerSeries.h"

#include <cstdint>
#include <functional>
#include <string>

// One update of a running session as the server sends it between whole sessions.
struct AnalyzerUpdate {
    uint8_t kind = 0;
    uint64_t value = 0;
    // An item id for a hunt session's looted item.
    int32_t id = 0;
    std::string name;
};

// The gold side of a session: what the loot was worth and what the supplies used cost.
struct ProfitAnalyzer {
    AnalyzerSeries loot;
    AnalyzerSeries supplies;

    // Loot total minus supplies total on the low 32 bits, as a signed number.
    int32_t GetProfit() const;
};

// The client's copy of a statistics record the server keeps while the player hunts, alone or in
// a party. Times are wall-clock seconds; `now` arguments let tests fix the clock.
class AnalyzerSession {
public:
    virtual ~AnalyzerSession() = default;
    // Moves every series to the current minute; true when any moved. An ended session answers
    // false at once.
    virtual bool HasData(uint64_t now) = 0;
    // Starts over locally at `now`.
    virtual void Reset(uint64_t now) = 0;
    virtual void Apply(const AnalyzerUpdate& update) = 0;
    // The clipboard report, lines ending in CR LF; itemName names a looted item's id.
    virtual std::string GetReport(const std::function<std::string(int)>& itemName, uint64_t now) const = 0;

    // "00:00" before the start, else the running time (to the end once ended) as a clock.
    std::string GetDurationText(uint64_t now) const;

    // 0 when unknown.
    uint64_t start = 0;
    // 0 while the session runs.
    uint64_t end = 0;

protected:
    // The report's first two lines: the dates and the length up to now.
    std::string ReportHeader(uint64_t now) const;
};

// A report number with "," between groups of three digits.
std::string FormatReportNumber(int64_t value);
// A report total the server sends as u64, over its whole range.
std::string FormatReportAmount(uint64_t value);
