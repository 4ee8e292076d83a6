#pragma once

// The outfit looks the demo graphics file holds (gfxpack's demo outfit art): each look L fills the
// sprites L to L + 31 with its frames, pose frames and their colour masks.
inline constexpr unsigned DemoOutfitLookIds[] = {4780, 4812, 4844};
inline constexpr unsigned DemoOutfitSpritesPerLook = 32;
// The animal looks (gfxpack's demo animal art): each look L fills the sprites L to L + 47 with its
// walking and standing frames.
inline constexpr unsigned DemoAnimalLookIds[] = {13186, 13425};
inline constexpr unsigned DemoAnimalSpritesPerLook = 48;

// A sprite of one of the demo file's creature looks, people or animals.
inline bool IsDemoOutfitSprite(unsigned id) {
    for (unsigned look : DemoOutfitLookIds)
        if (id >= look && id < look + DemoOutfitSpritesPerLook)
            return true;
    for (unsigned look : DemoAnimalLookIds)
        if (id >= look && id < look + DemoAnimalSpritesPerLook)
            return true;
    return false;
}
