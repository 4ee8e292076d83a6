/*
 * Builds a sprite file in memory and writes it out in one go. The constructor lays down the
 * header, AddSprite encodes a picture and passes it to AddPayload, and that appends a record of
 * width, height, payload length and enciphered bytes. The true record count goes only into the
 * copy made by Bytes, so sprites can still be added after a Save.
 */
#include "engine/GraphicsFileWriter.h"

#include "engine/SpriteCipher.h"

#include <webp/encode.h>

#include <cstdio>

namespace {

// Lowest byte first whatever the machine's own order: 0x0102 in 2 bytes becomes 02 01.
void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

} // namespace

std::vector<uint8_t> EncodeSpriteImage(const Image& picture) {
    std::vector<uint8_t> result;
    if (!picture.pixels || picture.width == 0 || picture.height == 0)
        return result;
    WebPConfig config;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, 2))
        return result;
    config.exact = 1;
    WebPPicture webp;
    if (!WebPPictureInit(&webp))
        return result;
    // Must be set before the import, which would otherwise convert the pixels to YUV and lose
    // exact colours.
    webp.use_argb = 1;
    webp.width = picture.width;
    webp.height = picture.height;
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    webp.writer = WebPMemoryWrite;
    webp.custom_ptr = &writer;
    if (WebPPictureImportRGBA(&webp, picture.pixels, picture.width * 4) && WebPEncode(&config, &webp))
        result.assign(writer.mem, writer.mem + writer.size);
    WebPPictureFree(&webp);
    WebPMemoryWriterClear(&writer);
    return result;
}

GraphicsFileWriter::GraphicsFileWriter(uint32_t version) {
    file = {'3', 'T'};
    PutLE(file, version, 4);
    // Holds the place of the count at bytes 6 to 9, after 2 bytes of magic and 4 of version; Bytes
    // overwrites it.
    PutLE(file, 1, 4);
}

bool GraphicsFileWriter::AddSprite(const Image& picture) {
    std::vector<uint8_t> payload = EncodeSpriteImage(picture);
    if (payload.empty())
        return false;
    AddPayload(picture.width, picture.height, std::move(payload));
    return true;
}

void GraphicsFileWriter::AddPayload(uint16_t width, uint16_t height, std::vector<uint8_t> payload) {
    // Raised before the cipher call, which takes the sprite's id, so the first sprite gets 1.
    ++count;
    DecipherSpriteData(count, payload.data(), uint32_t(payload.size()));
    PutLE(file, width, 2);
    PutLE(file, height, 2);
    PutLE(file, uint32_t(payload.size()), 4);
    file.insert(file.end(), payload.begin(), payload.end());
}

std::vector<uint8_t> GraphicsFileWriter::Bytes() const {
    std::vector<uint8_t> bytes = file;
    // The stored number is one above the sprite count: three sprites give 4, an empty file 1.
    uint32_t records = count + 1;
    for (int i = 0; i < 4; ++i)
        bytes[6 + i] = uint8_t(records >> (8 * i));
    return bytes;
}

bool GraphicsFileWriter::Save(const std::string& path) const {
    // Written beside and renamed into place, so a failed run never leaves a file that looks complete.
    std::vector<uint8_t> bytes = Bytes();
    std::string temporary = path + ".tmp";
    FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out)
        return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write; it
    // also flushes, so its failure counts as a failed write.
    written = std::fclose(out) == 0 && written;
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    std::remove(temporary.c_str());
    return false;
}
