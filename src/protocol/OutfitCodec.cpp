#include "protocol/OutfitCodec.h"

#include "protocol/NetMessage.h"

Outfit& ReadOutfit(Outfit& out, NetMessage& message) {
    out = Outfit{};
    out.look = message.GetU16();
    out.secondValue = message.GetU16();
    out.thirdValue = message.GetU16();
    for (int32_t* colour :
         {&out.colour1, &out.colour2, &out.variant, &out.colour3, &out.colour4, &out.colour5})
        *colour = message.GetByte();
    out.layerMask = message.GetByte();
    return out;
}

void WriteOutfit(const Outfit& outfit, NetMessage& message) {
    message.AddU16(outfit.look);
    message.AddU16(outfit.secondValue);
    message.AddU16(outfit.thirdValue);
    for (int32_t colour :
         {outfit.colour1, outfit.colour2, outfit.variant, outfit.colour3, outfit.colour4, outfit.colour5})
        message.AddByte(colour);
    message.AddByte(outfit.layerMask);
}
