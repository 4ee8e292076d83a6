#pragma once
#include <vector>

// One light area of the server: a square and the radius its light reaches, at an intensity.
struct LightArea {
    int x = 0;
    int y = 0;
    int radius = 0;
    float intensity = 0.5f;
};

// The overlay of the server's light areas. One instance, made on first use and never freed. So
// far it keeps the areas; computing and drawing them come with the light of the world.
class LightMap {
public:
    static LightMap* Instance();
    // Replaces every area; an empty list clears them.
    void SetSources(std::vector<LightArea> areas) { sources = std::move(areas); }
    const std::vector<LightArea>& GetSources() const { return sources; }

private:
    LightMap() = default;
    std::vector<LightArea> sources;
};
