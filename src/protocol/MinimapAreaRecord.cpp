/*
 * Runs the cell decoder or the measurer over the message's unread bytes.
 */
#include "protocol/MinimapAreaRecord.h"

#include "protocol/NetMessage.h"
#include "world/MinimapArea.h"

bool ReadMinimapArea(MinimapArea& area, NetMessage& message) {
    std::span<const uint8_t> rest = message.GetRest();
    bool complete = false;
    // Reading through the span leaves the message's position alone, so the returned byte count
    // moves it, even when the record is incomplete.
    message.Skip(static_cast<int>(DecodeMinimapCells(area, rest.data(), rest.size(), &complete)));
    return complete;
}

bool SkipMinimapArea(NetMessage& message) {
    std::span<const uint8_t> rest = message.GetRest();
    bool complete = false;
    message.Skip(static_cast<int>(MeasureMinimapCells(rest.data(), rest.size(), &complete)));
    return complete;
}
