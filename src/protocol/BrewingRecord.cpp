/*
 * Builds each recipe locally and then moves it onto the end of the list; one helper reads both the
 * recipes' amounts and the closing ones. What the target already holds is kept and added to.
 */
#include "protocol/BrewingRecord.h"

#include "protocol/NetMessage.h"

namespace {

void ReadAmounts(std::map<uint16_t, uint32_t>& amounts, NetMessage& message) {
    int n = message.GetByte();
    // Stops once the message is used up, so a count of 255 in a short message adds few entries.
    for (int i = 0; i < n && message.GetRemaining() > 0; ++i) {
        uint16_t key = message.GetU16();
        amounts[key] = message.GetU32();
    }
}

} // namespace

void ReadBrewingRecord(PlayerBrewingData& out, NetMessage& message) {
    int recipeCount = message.GetByte();
    for (int r = 0; r < recipeCount && message.GetRemaining() > 0; ++r) {
        BrewingRecipe recipe;
        recipe.text1 = message.GetString();
        recipe.text2 = message.GetString();
        recipe.flag = message.GetByte() != 0;
        int n = message.GetByte();
        for (int i = 0; i < n && message.GetRemaining() > 0; ++i)
            recipe.values.push_back(message.GetU16());
        ReadAmounts(recipe.amounts, message);
        out.recipes.push_back(std::move(recipe));
    }
    ReadAmounts(out.amounts, message);
}
