#pragma once
#include <cstdint>
#include <string_view>

// Deciphers a sprite payload in place. The cipher runs in counter mode, so the same call also
// enciphers: the graphics-file writer uses it to protect what this client later reads.
void DecipherSpriteData(unsigned id, uint8_t* data, uint32_t size);

// The pass phrase and S-boxes this build was made with (a build setting with built-in defaults).
struct SpriteCipherSettings {
    std::string_view phrase;
    const uint8_t (*sboxes)[16];
};
SpriteCipherSettings GetSpriteCipherSettings();
