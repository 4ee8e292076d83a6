#include "protocol/MinimapAreaRecord.h"

#include "protocol/NetMessage.h"
#include "world/MinimapArea.h"

#include <algorithm>

bool ReadMinimapArea(MinimapArea& area, NetMessage& message) {
    int start = message.GetPosition();
    bool complete = false;
    size_t used = DecodeMinimapCells(area, message.GetData() + start,
                                     static_cast<size_t>(std::max(message.GetRemaining(), 0)), &complete);
    message.SetPosition(start + static_cast<int>(used));
    return complete;
}

bool SkipMinimapArea(NetMessage& message) {
    int start = message.GetPosition();
    bool complete = false;
    size_t used = MeasureMinimapCells(message.GetData() + start,
                                      static_cast<size_t>(std::max(message.GetRemaining(), 0)), &complete);
    message.SetPosition(start + static_cast<int>(used));
    return complete;
}
