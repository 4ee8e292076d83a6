#pragma once
#include <cstdint>
#include <string>

// How a creature looks: the look id (the first sprite of the look), two further look values,
// palette indexes for its colours, the variant (skin) and which of its eight extra layers show.
// A plain value, compared and copied whole. Every number may come from a server or the login
// service: colour indexes are not checked here but by the palette that reads them.
struct Outfit {
    int32_t look = 10;
    int32_t secondValue = 0;
    int32_t thirdValue = 0;
    int32_t colour1 = 0;
    int32_t colour2 = 0;
    int32_t variant = 7; // 1 to 8
    int32_t colour3 = 7;
    int32_t colour4 = 12;
    int32_t colour5 = 127;
    uint8_t layerMask = 0; // bit i shows layer i

    bool operator==(const Outfit&) const = default;
};

// The text form the login service sends in a character entry: look; second; third; colour 1;
// colour 2; variant; colour 3; colour 4; colour 5; then up to eight layer flags, joined by ";".
// With fewer than nine pieces the outfit is left as it was. Each piece is read as an optional
// sign and leading digits (0 when none, saturated at the ends of the int range); the layer mask
// is rebuilt, bit i set when flag i is above 0.
void ParseOutfitText(Outfit& outfit, const std::string& text);
// The text form of the outfit with all eight layer flags as 0 or 1.
std::string FormatOutfitText(const Outfit& outfit);
