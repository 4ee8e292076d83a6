#include "stores/AnalyzerSession.h"

#include "engine/TextFormat.h"

int32_t ProfitAnalyzer::GetProfit() const {
    return static_cast<int32_t>(static_cast<uint32_t>(loot.total) - static_cast<uint32_t>(supplies.total));
}

std::string AnalyzerSession::GetDurationText(uint64_t now) const {
    uint64_t until = end != 0 ? end : now;
    // An end the server dates before the start is a session that has not run.
    if (start == 0 || now < start || until < start)
        return "00:00";
    return FormatClock(until - start);
}

std::string AnalyzerSession::ReportHeader(uint64_t now) const {
    // A start the server dates after this clock counts as a session just begun.
    uint64_t until = end != 0 ? end : now;
    return "Session data: From " + FormatDateTime(static_cast<int64_t>(start)) + " to " +
           FormatDateTime(static_cast<int64_t>(until)) + "\r\nSession: " +
           FormatHoursMinutes(now > start ? now - start : 0) + "\r\n";
}

std::string FormatReportNumber(int64_t value) {
    return FormatGrouped(value, ',');
}

std::string FormatReportAmount(uint64_t value) {
    return FormatGroupedUnsigned(value, ',');
}
