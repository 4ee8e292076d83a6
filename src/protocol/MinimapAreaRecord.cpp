#include "protocol/MinimapAreaRecord.h"

#include "protocol/NetMessage.h"
#include "world/MinimapArea.h"

namespace {

// Flag bits of a cell, applied in this order; payloads follow in the order 0x10, 0x20, 0x40, 0x80.
constexpr uint8_t KindThree = 0x01;
constexpr uint8_t KindOne = 0x02;
constexpr uint8_t KindTwo = 0x04;
constexpr uint8_t KindSix = 0x08;
constexpr uint8_t KindPayload = 0x10;
constexpr uint8_t SecondPayload = 0x20;
constexpr uint8_t FirstPayload = 0x40;
// The cell's kind repeats in the next c cells of the row, which are not sent.
constexpr uint8_t Run = 0x80;

} // namespace

void ReadMinimapArea(MinimapArea& area, NetMessage& message) {
    if (message.GetByte() != 0)
        return;
    for (int y = 0; y < MinimapArea::Size; ++y) {
        for (int x = 0; x < MinimapArea::Size; ++x) {
            // What is not sent stays zero, as it would read.
            if (message.GetRemaining() <= 0)
                return;
            uint8_t flags = message.GetByte();
            MinimapCell& cell = area.At(x, y);
            if (flags & KindThree)
                cell.kind = 3;
            if (flags & KindOne)
                cell.kind = 1;
            if (flags & KindTwo)
                cell.kind = 2;
            if (flags & KindSix)
                cell.kind = 6;
            if (flags & KindPayload)
                cell.kind = message.GetByte();
            if (flags & SecondPayload)
                cell.further = message.GetByte();
            if (flags & FirstPayload)
                cell.speed = message.GetByte();
            if (flags & Run) {
                int run = message.GetByte();
                for (int i = 1; i <= run && x + i < MinimapArea::Size; ++i)
                    area.At(x + i, y).kind = cell.kind;
                x += run;
            }
        }
    }
}
