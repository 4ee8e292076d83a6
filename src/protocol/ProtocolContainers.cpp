// Server opcode 13, a container window opened or refilled: u8 index; u32 icon sprite; string
// title; u8 extra button; u8 loot button; u8 slot count; string label of the container item;
// u16 item count; then the items {u16 id, item details} from slot 0.
#include "gamescreen/GameScreen.h"
#include "panels/Container.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"
#include "world/Thing.h"

#include <algorithm>

void Protocol::ParseContainerOpen(NetMessage& message) {
    int index = message.GetByte();
    uint32_t icon = message.GetU32();
    std::string name = message.GetString();
    bool extraButton = message.GetByte() != 0;
    bool lootButton = message.GetByte() != 0;
    int slotCount = message.GetByte();
    std::string label = message.GetString();
    int itemCount = message.GetU16();

    GameScreen* screen = host.GetGameScreen();
    std::unique_ptr<Container> created;
    // Only the container windows a use can name are refilled; any other index opens afresh.
    Container* container =
        screen && index < GameScreen::ContainerWindowSlots ? screen->GetContainer(index) : nullptr;
    if (screen && !container) {
        created = std::make_unique<Container>(index);
        container = created.get();
    }
    if (container) {
        container->extraButton = extraButton;
        container->lootButton = lootButton;
        container->icon = icon;
        container->SetLabel(name, label);
        for (int slot = 0; slot < Container::MaxSlots; ++slot)
            container->SlotAt(slot)->Reset();
        container->usedSlots = std::min(slotCount, Container::MaxSlots);
    }
    // Every pass reads at least the details' first byte, so the loop ends with the message.
    for (int i = 0; i < itemCount && message.GetRemaining() > 0; ++i) {
        uint16_t id = message.GetU16();
        Thing* slot = container ? container->SlotAt(i) : nullptr;
        if (slot && id == 0)
            slot->Reset();
        else if (slot)
            slot->SetId(id);
        ParseItemDetails(message, slot);
        if (slot)
            container->usedSlots = std::max(container->usedSlots, i + 1);
    }
    if (created)
        screen->RegisterContainer(std::move(created));
}
