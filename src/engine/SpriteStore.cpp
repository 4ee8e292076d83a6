#include "engine/SpriteStore.h"

#include "engine/GraphicsEngine.h"
#include "engine/KWindow.h"
#include "engine/SpriteCipher.h"

#include <webp/decode.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uint32_t HeaderBytes = 10;
constexpr uint32_t RecordHeaderBytes = 8;
constexpr size_t CacheLine = 64;

uint32_t ReadLE(const uint8_t* p, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= uint32_t(p[i]) << (8 * i);
    return value;
}

struct RecordWalker {
    RecordWalker(const uint8_t* bytes, size_t fileSize) : bytes(bytes), fileSize(fileSize) {}

    const uint8_t* bytes;
    size_t fileSize;
    bool started = false;
    // A record reaches past the end of the file or claims a picture larger than any sprite.
    bool broken = false;
    uint32_t version = 0;
    uint32_t wanted = 0;
    size_t offset = HeaderBytes;
    // A piece just read lies in the second-level cache, where each header would cost the walk
    // that cache's whole latency: the walk asks every line up to FetchDistance ahead of it into
    // the first level.
    static constexpr size_t FetchDistance = 2048;
    std::vector<Image> records; // record i is sprite i + 1

    // Reads every record header that lies within the first `available` bytes.
    void Walk(size_t available) {
        if (!started) {
            if (available < HeaderBytes)
                return;
            version = ReadLE(bytes + 2, 4);
            int32_t count = int32_t(ReadLE(bytes + 6, 4));
            // Records past the last id the store has room for are not read.
            wanted = count > 1 ? std::min(uint32_t(count - 1), SpriteStore::MaxSpriteId) : 0;
            records.reserve(wanted);
            started = true;
        }
        // One dependent read per record: its state stays in locals, as the records written below
        // could alias the members and would keep the chain waiting on memory at every step.
        const uint8_t* const file = bytes;
        const size_t end = fileSize;
        const size_t last = wanted;
        size_t at = offset;
        size_t count = records.size();
        bool bad = broken;
        // A walk asks again for the few lines the one before asked for ahead of where it stopped.
        size_t fetched = at;
        while (!bad && count < last && at + RecordHeaderBytes <= available) {
            for (const size_t ahead = std::min(at + FetchDistance, available); fetched < ahead;
                 fetched += CacheLine)
                __builtin_prefetch(file + fetched);
            const uint8_t* header = file + at;
            at += RecordHeaderBytes;
            Image& record = records.emplace_back();
            record.width = uint16_t(ReadLE(header, 2));
            record.height = uint16_t(ReadLE(header + 2, 2));
            record.size = ReadLE(header + 4, 4);
            record.payload = const_cast<uint8_t*>(file) + at;
            bad = record.size > end - at || record.width > SpriteStore::MaxSpriteSide ||
                  record.height > SpriteStore::MaxSpriteSide;
            at += record.size;
            ++count;
        }
        offset = at;
        broken = bad;
    }

    // Every record the header counts lies whole inside the file.
    bool Complete() const { return !broken && records.size() == wanted; }
};

bool Showable(const Image& record) {
    return record.width > 0 && record.height > 0;
}

} // namespace

SpriteStore::SpriteStore() : textures(MaxSpriteId + 1) {}

SpriteStore::~SpriteStore() {
    Clear();
}

void SpriteStore::Clear() {
    ReleaseTextures();
    records.clear();
    fileData.reset();
}

uint32_t SpriteStore::Load(std::string path) {
    // Without blocking: opening a pipe for reading would wait for a writer that never comes.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct stat info;
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(fd);
        return 0;
    }
    if (!S_ISREG(info.st_mode)) {
        close(fd);
        return NotAGraphicsFile;
    }
    size_t fileSize = size_t(info.st_size);
    // A file too large for memory cannot be read, like one that cannot be opened.
    std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[fileSize]);
    if (!data) {
        close(fd);
        return 0;
    }
    RecordWalker walker(data.get(), fileSize);
    size_t done = 0;
    while (done < fileSize) {
        ssize_t got = read(fd, data.get() + done, std::min(LoadPiece, fileSize - done));
        if (got <= 0)
            break;
        done += size_t(got);
        // A wrong magic is known from the first piece.
        if (done >= 2 && (data[0] != '3' || data[1] != 'T'))
            break;
        walker.Walk(done);
    }
    close(fd);
    // A header cut short, or records that do not fit the file, are as unusable as a wrong magic.
    if (done < HeaderBytes || data[0] != '3' || data[1] != 'T' || done < fileSize || !walker.Complete())
        return NotAGraphicsFile;

    Clear();
    fileData = std::move(data);
    records = std::move(walker.records);
    return walker.version;
}

Image* SpriteStore::GetImage(unsigned id) {
    if (id == 0 || id > records.size() || !Showable(records[id - 1]))
        return nullptr;
    Image* image = &records[id - 1];
    if (!image->pixels) {
        // A picture too large for memory stays undecoded and shows nothing.
        uint8_t* pixels = new (std::nothrow) uint8_t[size_t(image->width) * image->height * 4];
        if (!pixels)
            return nullptr;
        DecipherSpriteData(id, image->payload, image->size);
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
    // Only an id with a record can have a texture: a store loading its first file has none to walk.
    for (size_t id = 1; id <= records.size(); ++id)
        textures[id].reset();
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
