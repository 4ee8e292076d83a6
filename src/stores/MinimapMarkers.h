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

// A place where monsters gather, as the server marks it on the minimap: its floor, a number shown
// in brackets after the monster's name, and the name.
struct MinimapCluster {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    int32_t value = 0;
    std::string name;

    bool operator==(const MinimapCluster&) const = default;
};
