#pragma once

// The outfit looks the demo graphics file holds (gfxpack's demo outfit art): each look L fills the
// sprites L to L + 31 with its frames, pose frames and their colour masks.
inline constexpr unsigned DemoOutfitLookIds[] = {4780, 4812, 4844};
inline constexpr unsigned DemoOutfitSpritesPerLook = 32;

inline bool IsDemoOutfitSprite(unsigned id) {
    for (unsigned look : DemoOutfitLookIds)
        if (id >= look && id < look + DemoOutfitSpritesPerLook)
            return true;
    return false;
}
