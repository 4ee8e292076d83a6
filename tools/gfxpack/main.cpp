// gfxpack: writes and inspects graphics files.
//   gfxpack demo OUT              the demo graphics file
//   gfxpack list FILE             one line per sprite: id, width, height, payload size
//   gfxpack extract FILE ID OUT   one sprite as a PNG, the right way up
#include "DemoGraphics.h"
#include "engine/SpriteStore.h"

#include <lodepng.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

// Picks one of three commands by its name and exact argument count, and returns 0 on success, 1
// when the work fails and 2 when the arguments are wrong. Listing and extracting both load the
// file through Open into a local SpriteStore, then read images through pointers that they never
// free. Results go to standard output or the named file, and errors to standard error.
int Usage() {
    std::fprintf(stderr, "usage: gfxpack demo OUT\n"
                         "       gfxpack list FILE\n"
                         "       gfxpack extract FILE ID OUT.png\n");
    return 2;
}

// Load's result doubles as a status: 0 and 1 are failures, and a larger value is the version,
// printed ahead of List's sprite lines.
bool Open(SpriteStore& store, const char* path) {
    uint32_t version = store.Load(path);
    if (version == 0) {
        std::fprintf(stderr, "gfxpack: cannot open %s\n", path);
        return false;
    }
    if (version == 1) {
        std::fprintf(stderr, "gfxpack: %s is not a graphics file\n", path);
        return false;
    }
    std::printf("version %u\n", version);
    return true;
}

int List(const char* path) {
    SpriteStore store;
    if (!Open(store, path))
        return 1;
    for (unsigned id = 1; id <= SpriteStore::MaxSpriteId; ++id)
        if (const Image* image = store.GetImage(id))
            std::printf("%u %u %u %u\n", id, image->width, image->height, image->size);
    return 0;
}

int Extract(const char* path, const char* idText, const char* out) {
    char* end = nullptr;
    unsigned long id = std::strtoul(idText, &end, 10);
    // The empty check is needed because strtoul leaves end at the terminator for "" too; "12x"
    // leaves it at the x and is refused.
    if (*idText == '\0' || *end != '\0')
        return Usage();
    SpriteStore store;
    if (!Open(store, path))
        return 1;
    // The range is tested before the narrowing cast, so an oversized id cannot wrap round to a
    // valid one.
    const Image* image = id <= SpriteStore::MaxSpriteId ? store.GetImage(unsigned(id)) : nullptr;
    if (!image) {
        std::fprintf(stderr, "gfxpack: no sprite %s\n", idText);
        return 1;
    }
    // Stored rows run bottom-up in blue, green, red, alpha; PNG wants the top row first in RGBA.
    std::vector<unsigned char> rgba(size_t(image->width) * image->height * 4);
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            // In a 32 by 32 image, y = 0 and x = 0 read stored row 31, byte offset 3968, and write
            // offset 0.
            const uint8_t* p = image->pixels + (size_t(image->height - 1 - y) * image->width + x) * 4;
            unsigned char* q = rgba.data() + (size_t(y) * image->width + x) * 4;
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
            q[3] = p[3];
        }
    unsigned error = lodepng::encode(out, rgba, image->width, image->height);
    if (error) {
        std::fprintf(stderr, "gfxpack: %s\n", lodepng_error_text(error));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "demo" && argc == 3) {
        try {
            if (WriteDemoGraphics(argv[2]))
                return 0;
            std::fprintf(stderr, "gfxpack: cannot write %s\n", argv[2]);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "gfxpack: %s\n", error.what());
        }
        return 1;
    }
    if (command == "list" && argc == 3)
        return List(argv[2]);
    if (command == "extract" && argc == 5)
        return Extract(argv[2], argv[3], argv[4]);
    return Usage();
}
