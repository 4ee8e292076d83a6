/*
 * Turns a class number, a decimal value or a signed number into display text.
 */
#include "panels/TooltipFormat.h"

#include <array>
#include <cstdio>

std::string PlayerClassName(uint8_t playerClass) {
    static constexpr std::array<const char*, 10> Names{"Warrior", "Ranger",  "Mage",      "Shaman", "Pyromancer",
                                                       "Warlock", "Paladin", "Barbarian", "Rogue",  "Marksman"};
    if (playerClass < 1 || playerClass > Names.size())
        return {};
    return Names[playerClass - 1];
}

std::string FormatOneDecimal(float value) {
    // The largest float has 39 digits before the point, so with sign and decimal it fits in 64
    // characters.
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

std::string JoinSignedValue(const std::string& text, const std::string& number) {
    // With the number "5", "+" gives "+5" and "%" gives "5%".
    return text == "+" ? "+" + number : number + text;
}
