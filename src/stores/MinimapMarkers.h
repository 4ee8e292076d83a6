#pragma once
#include <cstdint>
#include <string>

// A quest's place on the world map as the server marks it; the two texts are the halves of the
// server's text around its first "|".
struct QuestMarker {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    int32_t valueA = 0;
    int32_t valueB = 0;
    std::string firstText;
    std::string secondText;

    bool operator==(const QuestMarker&) const = default;
};

// A marker the server puts on the minimap (a place where monsters gather, for instance).
struct ServerMarker {
    int32_t x = 0;
    int32_t y = 0;
    int32_t firstValue = 0;
    int32_t secondValue = 0;
    std::string text;

    bool operator==(const ServerMarker&) const = default;
};
