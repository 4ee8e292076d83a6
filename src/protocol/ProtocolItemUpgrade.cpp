// Server opcode 85, the enchanting (item upgrade) window, posted to the game screen. A u8
// sub-command:
//  0 the enchanting data: owned counts and recipes
//  1 enchanting starts
//  2 the result: the item before and after
//  3 the window closes
// Any other sub-command carries nothing.
#include "protocol/EconomyWindowPort.h"
#include "protocol/FieldBlock.h"
#include "protocol/GameScreenPort.h"
#include "protocol/ItemUpgradeRecords.h"
#include "protocol/KeptRecords.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace {

namespace ItemUpgradeCommand {
constexpr int Data = 0;
constexpr int Start = 1;
constexpr int Result = 2;
constexpr int Close = 3;
} // namespace ItemUpgradeCommand

// The material whose owned count titles the window.
constexpr uint16_t TitleCountItem = 12473;

uint32_t OwnedCount(const std::vector<ItemUpgradeOwned>& sorted, uint16_t itemId) {
    auto found = std::lower_bound(sorted.begin(), sorted.end(), itemId,
                                  [](const ItemUpgradeOwned& owned, uint16_t id) { return owned.itemId < id; });
    return found != sorted.end() && found->itemId == itemId ? found->count : 0;
}

// u8 n; n x {u16 item id; u32 owned}; u8 m; m x {u16 item id; u8 k; k x {u16 material id; u16
// tier 1; u16 tier 2; u16 tier 3}}. A material takes its owned count from the first list (0 when
// it has none); a repeated id replaces the earlier entry. Both lists are refilled in place.
void ReadUpgradeData(NetMessage& message, std::vector<ItemUpgradeOwned>& ownedList, ItemUpgradeData& data) {
    int ownedCount = message.GetByte();
    KeptRecords owned(ownedList);
    for (int i = 0; i < ownedCount && message.GetRemaining() > 0; ++i) {
        uint16_t id = 0;
        uint32_t count = 0;
        ReadFieldRun<6>(message, [&id, &count](auto& in) {
            id = in.GetU16();
            count = in.GetU32();
        });
        auto end = ownedList.begin() + static_cast<ptrdiff_t>(owned.Size());
        auto earlier = std::find_if(ownedList.begin(), end, [id](const ItemUpgradeOwned& entry) { return entry.itemId == id; });
        ItemUpgradeOwned& entry = earlier != end ? *earlier : owned.Next();
        entry.itemId = id;
        entry.count = count;
    }
    owned.Finish();
    std::sort(ownedList.begin(), ownedList.end(),
              [](const ItemUpgradeOwned& a, const ItemUpgradeOwned& b) { return a.itemId < b.itemId; });

    int recipeCount = message.GetByte();
    KeptRecords recipes(data.recipes);
    for (int i = 0; i < recipeCount && message.GetRemaining() > 0; ++i) {
        uint16_t itemId = message.GetU16();
        auto end = data.recipes.begin() + static_cast<ptrdiff_t>(recipes.Size());
        auto earlier = std::find_if(data.recipes.begin(), end,
                                    [itemId](const ItemUpgradeRecipe& recipe) { return recipe.itemId == itemId; });
        ItemUpgradeRecipe& recipe = earlier != end ? *earlier : recipes.Next();
        recipe.itemId = itemId;
        int materialCount = message.GetByte();
        KeptRecords materials(recipe.materials);
        for (int m = 0; m < materialCount && message.GetRemaining() > 0; ++m) {
            ItemUpgradeMaterial& material = materials.Next();
            ReadFieldRun<8>(message, [&material](auto& in) {
                material.itemId = in.GetU16();
                for (uint16_t& amount : material.amounts)
                    amount = in.GetU16();
            });
            material.owned = OwnedCount(ownedList, material.itemId);
        }
        materials.Finish();
    }
    recipes.Finish();
    std::sort(data.recipes.begin(), data.recipes.end(),
              [](const ItemUpgradeRecipe& a, const ItemUpgradeRecipe& b) { return a.itemId < b.itemId; });
    data.titleCount = OwnedCount(ownedList, TitleCountItem);
}

} // namespace

void Protocol::ParseItemUpgrade(NetMessage& message) {
    switch (message.GetByte()) {
    case ItemUpgradeCommand::Data:
        ReadUpgradeData(message, itemUpgradeOwned, itemUpgrade.data);
        host.PostToGameScreen(itemUpgrade);
        break;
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

void ItemUpgradeWork::operator()(GameScreenPort& screen) const {
    screen.GetEconomyWindows().SetItemUpgradeData(data);
}
