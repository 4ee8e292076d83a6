#pragma once

// The darkness of the world: 0 is full daylight, 100 full darkness. One instance, made on first
// use and never freed. So far it keeps the level the server sends; the light grid and its
// drawing come with the light of the world.
class AmbientLight {
public:
    static AmbientLight* GetInstance();
    void SetLevel(int value) { level = value; }
    int GetLevel() const { return level; }

private:
    AmbientLight() = default;
    int level = 0;
};
