/*
 * Carries outfits between messages and memory, with one field order for both directions.
 */
#include "protocol/OutfitCodec.h"

#include "protocol/FieldBlock.h"
#include "protocol/NetMessage.h"

Outfit& ReadOutfit(Outfit& out, NetMessage& message) {
    ReadFieldRun<OutfitBytes>(message, [&out](auto& in) { ReadOutfitFields(out, in); });
    return out;
}

void WriteOutfit(const Outfit& outfit, NetMessage& message) {
    message.AddU16(outfit.look);
    message.AddU16(outfit.secondValue);
    message.AddU16(outfit.thirdValue);
    // The variant goes third, where ReadOutfitFields expects it; three u16 fields, these six bytes
    // and the mask give 6 + 6 + 1 = 13, OutfitBytes.
    for (int32_t colour :
         {outfit.colour1, outfit.colour2, outfit.variant, outfit.colour3, outfit.colour4, outfit.colour5})
        message.AddByte(colour);
    message.AddByte(outfit.layerMask);
}
