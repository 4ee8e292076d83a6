/*
 * Copies a read record onto a thing, handing over its attributes.
 */
#include "protocol/ItemDetails.h"

#include "world/Thing.h"

void ItemDetails::ApplyTo(Thing& thing) {
    // Tested before the next line moves attributes away and leaves it null.
    thing.SetTier(attributes ? tier : 0);
    thing.SetDetails(std::move(attributes));
    if (tag)
        thing.tag = *tag;
    thing.SetCount(count);
    thing.ownerText = owner;
    thing.labelText = label;
    thing.thirdText = third;
    thing.detailFlags = static_cast<uint16_t>(flags);
}
