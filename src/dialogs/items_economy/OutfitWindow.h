#pragma once
#include "protocol/EconomyRecords.h"
#include "world/Outfit.h"

#include <vector>

// The "Character Builder" window. Its window comes with the dialog; until then it keeps the looks
// the server offers (each list at most 255, as one message gives them) and the look the player
// wears.
class OutfitWindow {
public:
    // Replaces the looks offered.
    void SetLooks(const OutfitChoices& choices) {
        outfits = choices.outfits;
        hairStyles = choices.hairStyles;
        beards = choices.beards;
    }
    void OpenWindow() { open = true; }
    void SetCurrentLook(const Outfit& look, bool value) {
        currentLook = look;
        flag = value;
    }

    std::vector<OutfitChoice> outfits;
    std::vector<OutfitChoice> hairStyles;
    std::vector<OutfitChoice> beards;
    Outfit currentLook;
    bool flag = false;
    bool open = false;
};
