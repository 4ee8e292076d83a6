/*
 * Keeps the lists of an item type and answers questions about them: attributes by name, trade
 * offers by flag, and equipment details by tier. Attributes and offers stay in the order they were
 * added until SortProperties reorders the offers. The lookups return copies, so callers may keep
 * them while the type changes.
 */
#include "world/ItemType.h"

#include <algorithm>

void ItemType::AddAttribute(std::string attributeName, std::string value) {
    attributes.push_back({std::move(attributeName), std::move(value)});
}

std::string ItemType::GetAttribute(const std::string& attributeName) const {
    for (const ItemAttribute& attribute : attributes)
        if (attribute.name == attributeName)
            return attribute.value;
    return {};
}

void ItemType::AddProperty(TradeOffer offer) {
    properties.push_back(std::move(offer));
}

void ItemType::SortProperties() {
    // Offers that tie in flag and value may end up in either order, as std::sort is not stable.
    std::sort(properties.begin(), properties.end(), [](const TradeOffer& a, const TradeOffer& b) {
        bool aSells = a.flag != 0;
        bool bSells = b.flag != 0;
        if (aSells != bSells)
            return !aSells;
        return aSells ? a.value < b.value : a.value > b.value;
    });
}

std::vector<TradeOffer> ItemType::GetFlaggedProperties() const {
    std::vector<TradeOffer> result;
    std::copy_if(properties.begin(), properties.end(), std::back_inserter(result),
                 [](const TradeOffer& offer) { return offer.flag != 0; });
    return result;
}

std::vector<TradeOffer> ItemType::GetUnflaggedProperties() const {
    std::vector<TradeOffer> result;
    std::copy_if(properties.begin(), properties.end(), std::back_inserter(result),
                 [](const TradeOffer& offer) { return offer.flag == 0; });
    return result;
}

ItemType::TierLookup ItemType::FindTierDetails(int tier) const {
    // Walks from the last record back, so the first key that fits is the highest; this relies on
    // ascending keys. With keys 1, 5 and 10, tier 7 finds 5.
    for (auto it = tierDetails.rbegin(); it != tierDetails.rend(); ++it)
        if (it->key <= tier)
            return {it->details, true};
    return {};
}

bool ItemType::BlocksPath(bool walking) const {
    return HasFlag(walking ? ItemFlag::BlocksWalking : ItemFlag::BlocksDrop);
}
