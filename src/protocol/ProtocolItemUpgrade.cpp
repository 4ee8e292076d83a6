// Server opcode 85, the enchanting (item upgrade) window, posted to the game screen. A u8
// sub-command:
//  0 the enchanting data: owned counts and recipes
//  1 enchanting starts
//  2 the result: the item before and after
//  3 the window closes
// Any other sub-command carries nothing.
#include "protocol/EconomyWindowPort.h"
#include "protocol/GameScreenPort.h"
#include "protocol/ItemUpgradeRecords.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"

#include <memory>
#include <unordered_map>

namespace {

namespace ItemUpgradeCommand {
constexpr int Data = 0;
constexpr int Start = 1;
constexpr int Result = 2;
constexpr int Close = 3;
} // namespace ItemUpgradeCommand

// The material whose owned count titles the window.
constexpr uint16_t TitleCountItem = 12473;

// u8 n; n x {u16 item id; u32 owned}; u8 m; m x {u16 item id; u8 k; k x {u16 material id; u16
// tier 1; u16 tier 2; u16 tier 3}}. A material takes its owned count from the first list (0 when
// it has none); a repeated id replaces the earlier entry.
ItemUpgradeRecipes ReadRecipes(NetMessage& message, uint32_t& titleCount) {
    std::unordered_map<uint16_t, uint32_t> owned;
    int ownedCount = message.GetByte();
    for (int i = 0; i < ownedCount && message.GetRemaining() > 0; ++i) {
        uint16_t id = message.GetU16();
        owned[id] = message.GetU32();
    }
    ItemUpgradeRecipes recipes;
    int recipeCount = message.GetByte();
    for (int i = 0; i < recipeCount && message.GetRemaining() > 0; ++i) {
        uint16_t itemId = message.GetU16();
        std::vector<ItemUpgradeMaterial> materials;
        int materialCount = message.GetByte();
        for (int m = 0; m < materialCount && message.GetRemaining() > 0; ++m) {
            ItemUpgradeMaterial material;
            material.itemId = message.GetU16();
            for (uint16_t& amount : material.amounts)
                amount = message.GetU16();
            material.owned = owned[material.itemId];
            materials.push_back(material);
        }
        recipes[itemId] = std::move(materials);
    }
    auto title = owned.find(TitleCountItem);
    titleCount = title != owned.end() ? title->second : 0;
    return recipes;
}

} // namespace

void Protocol::ParseItemUpgrade(NetMessage& message) {
    switch (message.GetByte()) {
    case ItemUpgradeCommand::Data: {
        uint32_t count = 0;
        ItemUpgradeRecipes recipes = ReadRecipes(message, count);
        host.PostToGameScreen([count, recipes = std::move(recipes)](GameScreenPort& screen) {
            screen.GetEconomyWindows().SetItemUpgradeData(count, recipes);
        });
        break;
    }
    case ItemUpgradeCommand::Start:
        host.PostToGameScreen([](GameScreenPort& screen) { screen.GetEconomyWindows().StartEnchanting(); });
        break;
    case ItemUpgradeCommand::Result: {
        // Shared, so that the posted work stays copyable while it owns the two items.
        auto items = std::make_shared<std::array<ItemUpgradeItem, 2>>();
        for (ItemUpgradeItem& item : *items) {
            item.itemId = message.GetU16();
            item.details = ReadItemDetails(message);
        }
        host.PostToGameScreen([items](GameScreenPort& screen) {
            screen.GetEconomyWindows().ShowItemUpgradeResult(std::move((*items)[0]), std::move((*items)[1]));
        });
        break;
    }
    case ItemUpgradeCommand::Close:
        host.PostToGameScreen([](GameScreenPort& screen) { screen.GetEconomyWindows().CloseItemUpgradeWindow(); });
        break;
    default:
        break;
    }
}
