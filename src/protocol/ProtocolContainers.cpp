// Server opcode 13, a container window opened or refilled: u8 index; u32 icon sprite; string
// title; u8 extra button; u8 loot button; u8 slot count; string label of the container item;
// u16 item count; then the items {u16 id, item details} from slot 0.
#include "protocol/GameScreenPort.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"

#include <algorithm>

namespace {

// An item's u16 id and the first byte of its details.
constexpr int MinItemBytes = 3;

} // namespace

void Protocol::ParseContainerOpen(NetMessage& message) {
    ContainerContent content;
    content.index = message.GetByte();
    content.icon = message.GetU32();
    content.title = message.GetString();
    content.extraButton = message.GetByte() != 0;
    content.lootButton = message.GetByte() != 0;
    content.slotCount = message.GetByte();
    content.label = message.GetString();
    int itemCount = message.GetU16();
    // Room for the items kept, at most one per three bytes left (an id and a flags byte each).
    content.items.reserve(static_cast<size_t>(
        std::min({itemCount, ContainerContent::MaxItems, (message.GetRemaining() + MinItemBytes - 1) / MinItemBytes})));
    // Every pass reads at least the details' first byte, so the loop ends with the message.
    for (int i = 0; i < itemCount && message.GetRemaining() > 0; ++i) {
        uint16_t id = message.GetU16();
        ItemDetails details = ReadItemDetails(message);
        if (i < ContainerContent::MaxItems)
            content.items.push_back({id, std::move(details)});
    }
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->OpenContainer(std::move(content));
}
