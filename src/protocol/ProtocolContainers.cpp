// Server opcode 13, a container window opened or refilled: u8 index; u32 icon sprite; string
// title; u8 extra button; u8 loot button; u8 slot count; string label of the container item;
// u16 item count; then the items {u16 id, item details} from slot 0.
#include "protocol/GameScreenPort.h"
#include "protocol/KeptRecords.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"

void Protocol::ParseContainerOpen(NetMessage& message) {
    // Read into the record kept from the last container message: its strings and items keep
    // their room.
    ContainerContent& content = containerContent;
    content.index = message.GetByte();
    content.icon = message.GetU32();
    message.ReadString(content.title);
    content.extraButton = message.GetByte() != 0;
    content.lootButton = message.GetByte() != 0;
    content.slotCount = message.GetByte();
    message.ReadString(content.label);
    int itemCount = message.GetU16();
    KeptRecords items(content.items);
    // Every pass reads at least the details' first byte, so the loop ends with the message.
    for (int i = 0; i < itemCount && message.GetRemaining() > 0; ++i) {
        uint16_t id = message.GetU16();
        if (i < ContainerContent::MaxItems) {
            ContainerContent::Item& item = items.Next();
            item.id = id;
            ReadItemDetails(message, item.details);
        } else {
            ReadItemDetails(message);
        }
    }
    items.Finish();
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->OpenContainer(std::move(content));
}
