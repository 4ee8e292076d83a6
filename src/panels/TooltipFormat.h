#pragma once
#include <cstdint>
#include <string>

// The name of a player class: 1 "Warrior" to 10 "Marksman"; empty for any other number.
std::string PlayerClassName(uint8_t playerClass);
// The value with one decimal ("%.1f").
std::string FormatOneDecimal(float value);
// "+" and the number when the text is exactly "+", else the number followed by the text.
std::string JoinSignedValue(const std::string& text, const std::string& number);
