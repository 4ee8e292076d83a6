#include "engine/SpriteStore.h"

#include "engine/GraphicsEngine.h"
#include "engine/KWindow.h"
#include "engine/SpriteCipher.h"

#include <webp/decode.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uint32_t kHeaderBytes = 10;
constexpr uint32_t kRecordHeaderBytes = 8;
// No WebP picture is larger; a record that claims more (or nothing) can never show anything.
constexpr uint16_t kMaxSide = 16383;

uint32_t ReadLE(const uint8_t* p, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= uint32_t(p[i]) << (8 * i);
    return value;
}

// The whole file in one read; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::unique_ptr<uint8_t[]>& data, size_t& size) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok) {
        size = size_t(info.st_size);
        data = std::make_unique_for_overwrite<uint8_t[]>(size);
        size_t done = 0;
        while (done < size) {
            ssize_t got = read(fd, data.get() + done, size - done);
            if (got <= 0)
                break;
            done += size_t(got);
        }
        size = done; // a file that shrank while being read is taken as far as it went
    }
    close(fd);
    return ok;
}

} // namespace

SpriteStore::SpriteStore() : images(kMaxSpriteId + 1, nullptr), textures(kMaxSpriteId + 1) {}

SpriteStore::~SpriteStore() {
    Clear();
}

void SpriteStore::Clear() {
    ReleaseTextures();
    std::fill(images.begin(), images.end(), nullptr);
    records.clear();
    fileData.reset();
}

uint32_t SpriteStore::Load(std::string path) {
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;
    if (!ReadWholeFile(path, data, size))
        return 0;
    // A header cut short is as unusable as a wrong magic.
    if (size < kHeaderBytes || data[0] != '3' || data[1] != 'T')
        return 1;
    Clear();
    fileData = std::move(data);
    const uint8_t* bytes = fileData.get();
    uint32_t version = ReadLE(bytes + 2, 4);
    int32_t count = int32_t(ReadLE(bytes + 6, 4));

    // Records past the last id the store has room for are not read; a file that ends early
    // ends the sprites there.
    uint32_t wanted = count > 1 ? std::min(uint32_t(count - 1), kMaxSpriteId) : 0;
    records.reserve(wanted);
    size_t offset = kHeaderBytes;
    for (unsigned id = 1; id <= wanted && size - offset >= kRecordHeaderBytes; ++id) {
        uint16_t width = uint16_t(ReadLE(bytes + offset, 2));
        uint16_t height = uint16_t(ReadLE(bytes + offset + 2, 2));
        uint32_t payloadSize = ReadLE(bytes + offset + 4, 4);
        offset += kRecordHeaderBytes;
        payloadSize = uint32_t(std::min<size_t>(payloadSize, size - offset));
        Image& record = records.emplace_back();
        record.payload = fileData.get() + offset;
        record.width = width;
        record.height = height;
        record.size = payloadSize;
        offset += payloadSize;
        if (width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide)
            images[id] = &record;
    }
    return version;
}

Image* SpriteStore::GetImage(unsigned id) {
    if (id > kMaxSpriteId || !images[id])
        return nullptr;
    Image* image = images[id];
    if (!image->pixels) {
        DecipherSpriteData(id, image->payload, image->size);
        uint8_t* pixels = new uint8_t[size_t(image->width) * image->height * 4];
        DecodeSpriteImage(image->payload, image->size, pixels, image->width, image->height);
        image->pixels = pixels;
        image->payload = nullptr;
    }
    return image;
}

Texture* SpriteStore::GetTexture(unsigned id) {
    Image* image = GetImage(id);
    if (!image)
        return nullptr;
    if (!textures[id])
        textures[id] = CreateTexture(image, false);
    return textures[id].get();
}

OwnedTexture SpriteStore::CreateTexture(const Image* picture, bool nearest) {
    if (!picture)
        return nullptr;
    OwnedTexture texture(new Texture);
    texture->width = picture->width;
    texture->height = picture->height;
    if (picture->pixels) {
        const uint8_t* p = picture->pixels;
        for (int y = 0; y < picture->height; ++y)
            for (int x = 0; x < picture->width; ++x, p += 4) {
                if (p[3] > 0) {
                    texture->extentX = std::max<uint16_t>(texture->extentX, uint16_t(picture->width - x));
                    texture->extentY = std::max<uint16_t>(texture->extentY, uint16_t(y));
                }
                if (p[3] < 255)
                    texture->translucent = true;
            }
    }
    if (GraphicsEngine* engine = GetWindow() ? GetWindow()->GetGraphicsEngine() : nullptr)
        engine->CreateTexture(texture.get(), picture, nearest);
    return texture;
}

void SpriteStore::ReleaseTextures() {
    for (OwnedTexture& texture : textures)
        texture.reset();
}

bool DecodeSpriteImage(const uint8_t* data, uint32_t size, uint8_t* out, int width, int height) {
    size_t bytes = size_t(width) * height * 4;
    int actualWidth = 0, actualHeight = 0;
    if (data && WebPGetInfo(data, size, &actualWidth, &actualHeight) && actualWidth == width &&
        actualHeight == height && WebPDecodeRGBAInto(data, size, out, bytes, width * 4))
        return true;
    std::memset(out, 0, bytes);
    return false;
}
