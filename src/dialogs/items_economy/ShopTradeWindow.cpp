#include "dialogs/items_economy/ShopTradeWindow.h"

#include "world/ItemTypes.h"

namespace {

float PriceModifier(int value) {
    return value > 100 ? static_cast<float>(value) / 100.0f - 1.0f : 0.0f;
}

} // namespace

void ShopTradeWindow::SetNpcName(int itemType, uint32_t itemValue) {
    itemId = itemType;
    value = itemValue;
    title.assign("Sell ").append(ItemTypes::GetInstance().GetName(static_cast<unsigned>(itemType)));
}

void ShopTradeWindow::SetPriceModifiers(int first, int second) {
    firstModifier = PriceModifier(first);
    secondModifier = PriceModifier(second);
}

void ShopTradeWindow::AddItems(std::vector<std::unique_ptr<Thing>> list) {
    for (std::unique_ptr<Thing>& item : list) {
        if (items.size() >= MaxItems)
            return;
        items.push_back(std::move(item));
    }
}
