#pragma once
#include "engine/Block.h"
#include "engine/Image.h"
#include "engine/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Every picture of the client, read from the graphics file at start-up. Payloads stay enciphered
// in memory until a sprite is first asked for; then it is deciphered and decoded once, and made a
// texture once. The store owns every record, pixel buffer and texture it hands out.
class SpriteStore : public Block {
public:
    static constexpr unsigned MaxSpriteId = 19999;
    // Larger than any sprite the client names (the login pictures are 2048 a side); a record
    // that claims more is damage, and the file is not believed.
    static constexpr uint16_t MaxSpriteSide = 4096;
    // What Load answers for a file it cannot believe.
    static constexpr uint32_t NotAGraphicsFile = 1;
    // Load reads the file in pieces of this many bytes, small enough to stay in the cache, and
    // reads each record header as soon as its piece arrives: walking the headers of a large file
    // afterwards would wait on memory once per record. Each piece costs a system call, which a
    // virtual machine makes dear, so a piece is as large as still leaves its headers in the cache:
    // half of a 1 MB second-level cache.
    static constexpr size_t LoadPiece = 512 * 1024;

    SpriteStore();
    ~SpriteStore();
    SpriteStore(const SpriteStore&) = delete;
    SpriteStore& operator=(const SpriteStore&) = delete;

    // 0 when the file cannot be opened (or is a folder); 1 when it is not a graphics file that
    // can be believed: not a regular file (a pipe, a device), a wrong magic, a header cut short,
    // a record that reaches past the end of the file or claims a side above MaxSpriteSide. Else
    // the file's version. Records past id 19,999 are not read. A refused file changes nothing.
    uint32_t Load(std::string path);
    // The decoded sprite, or null for an id without a record or without a side of 1 or more. A
    // payload that is not a picture of the record's size decodes as a transparent one.
    Image* GetImage(unsigned id);
    // The sprite's texture, made on first use with linear filtering; null without a record.
    Texture* GetTexture(unsigned id);
    // A new texture of the picture with its extents and translucency, uploaded to the window's
    // engine; null for a null picture.
    OwnedTexture CreateTexture(const Image* picture, bool nearest);
    // Gives back every sprite texture; the decoded pixels stay for the next upload.
    void ReleaseTextures();

private:
    std::unique_ptr<uint8_t[]> fileData; // every payload points into it
    std::vector<Image> records;
    std::vector<OwnedTexture> textures; // by sprite id

    void Clear();
};

// Decodes a deciphered WebP payload into width * height * 4 bytes of out. A payload that is not a
// picture of exactly that size leaves out transparent and gives false.
bool DecodeSpriteImage(const uint8_t* data, uint32_t size, uint8_t* out, int width, int height);
