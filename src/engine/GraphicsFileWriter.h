#pragma once
#include "engine/Image.h"

#include <cstdint>
#include <string>
#include <vector>

// The graphics file's payload of a picture: lossless WebP that keeps every colour exactly, also
// under transparent pixels. The bytes are passed in memory order (blue, green, red, alpha; the
// bottom row first), so a decoder asked for red, green, blue, alpha gives them back as stored.
// Empty on failure.
std::vector<uint8_t> EncodeSpriteImage(const Image& picture);

// Builds a graphics file: magic, version, count and one record per sprite, each payload enciphered
// with the client's own cipher. Sprite ids follow the order of the calls, from 1.
class GraphicsFileWriter {
public:
    explicit GraphicsFileWriter(uint32_t version);

    // Encodes the picture as the next sprite; false (and nothing added) when it cannot be encoded.
    bool AddSprite(const Image& picture);
    // Adds the next sprite from WebP bytes as they are (or any bytes, to make broken files).
    void AddPayload(uint16_t width, uint16_t height, std::vector<uint8_t> payload);

    unsigned SpriteCount() const { return count; }
    // The whole file.
    std::vector<uint8_t> Bytes() const;
    bool Save(const std::string& path) const;

private:
    std::vector<uint8_t> file;
    unsigned count = 0;
};
