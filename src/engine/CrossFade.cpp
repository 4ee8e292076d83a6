#include "engine/CrossFade.h"

#include "engine/GraphicsEngine.h"
#include "engine/Image.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/ScaledPicture.h"

#include <algorithm>

namespace {

constexpr uint32_t OpaqueWhite = 0xffffffff;
constexpr uint32_t OpaqueAlpha = 0xff000000;
// Rows blended before they are uploaded: a band of a wide window's rows fits the processor's cache.
constexpr int BandRows = 16;

// (value) / 255 rounded down, exact for every product of two bytes. Kept in 16 bits, so that the
// loop below runs on many bytes at once.
inline uint16_t DivideBy255(uint16_t value) {
    return static_cast<uint16_t>((value + 1 + (value >> 8)) >> 8);
}

// The loop of every build below, inlined into each so that it is vectorised for that build's unit.
[[gnu::always_inline]] inline void BlendBytes(const uint8_t* first, int firstAlpha, const uint8_t* second,
                                              int secondAlpha, uint8_t* out, size_t bytes) {
    const auto a = static_cast<uint16_t>(std::clamp(firstAlpha, 0, 255));
    const auto b = static_cast<uint16_t>(std::clamp(secondAlpha, 0, 255));
    const auto kept = static_cast<uint16_t>(255 - b);
    for (size_t i = 0; i < bytes; ++i) {
        const uint16_t under = DivideBy255(static_cast<uint16_t>(first[i] * a));
        out[i] = static_cast<uint8_t>(DivideBy255(static_cast<uint16_t>(second[i] * b)) +
                                      DivideBy255(static_cast<uint16_t>(under * kept)));
    }
}

void BlendPortable(const uint8_t* first, int firstAlpha, const uint8_t* second, int secondAlpha, uint8_t* out,
                   size_t bytes) {
    BlendBytes(first, firstAlpha, second, secondAlpha, out, bytes);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] void BlendAvx2(const uint8_t* first, int firstAlpha, const uint8_t* second,
                                       int secondAlpha, uint8_t* out, size_t bytes) {
    BlendBytes(first, firstAlpha, second, secondAlpha, out, bytes);
}

[[gnu::target("avx512f,avx512bw")]] void BlendAvx512(const uint8_t* first, int firstAlpha, const uint8_t* second,
                                                     int secondAlpha, uint8_t* out, size_t bytes) {
    BlendBytes(first, firstAlpha, second, secondAlpha, out, bytes);
}
#endif

} // namespace

std::vector<BlendBuild> BlendOverBlackBuilds() {
    std::vector<BlendBuild> builds;
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512bw"))
        builds.push_back({"AVX-512", BlendAvx512});
    if (__builtin_cpu_supports("avx2"))
        builds.push_back({"AVX2", BlendAvx2});
#endif
    builds.push_back({"portable", BlendPortable});
    return builds;
}

void BlendOverBlack(const uint8_t* first, int firstAlpha, const uint8_t* second, int secondAlpha, uint8_t* out,
                    size_t bytes) {
    // The pass runs once a frame over the whole picture while pictures fade: the widest vector
    // unit the processor has does it, picked once.
    static const BlendFunction widest = BlendOverBlackBuilds().front().run;
    widest(first, firstAlpha, second, secondAlpha, out, bytes);
}

bool CrossFade::Draw(KWindow& window, const ScaledPicture& first, int firstAlpha, const ScaledPicture& second,
                     int secondAlpha) {
    const Image* a = first.Copy();
    const Image* b = second.Copy();
    GraphicsEngine* engine = window.GetGraphicsEngine();
    if (!a || !b || !first.Opaque() || !second.Opaque() || a->width != b->width || a->height != b->height ||
        first.Left() != second.Left() || first.Top() != second.Top() || !engine || !engine->DrawsOnProcessor())
        return false;
    const int w = a->width;
    const int h = a->height;
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    if (!texture || texture->width != w || texture->height != h) {
        // Opaque: of the window's own format where that differs, and copied rather than blended.
        texture.reset(new Texture);
        if (!engine->CreateRenderTarget(texture.get(), w, h, false)) {
            texture.reset();
            return false;
        }
    }
    // Blended and uploaded a band of rows at a time, so that the band is still in the processor's
    // cache when it is uploaded.
    pixels.resize(static_cast<size_t>(w) * BandRows);
    for (int top = 0; top < h; top += BandRows) {
        const int rows = std::min(BandRows, h - top);
        for (int row = 0; row < rows; ++row) {
            // Stored rows run upwards; the texture takes its rows from the top.
            const size_t stored = static_cast<size_t>(h - 1 - (top + row)) * rowBytes;
            uint32_t* out = pixels.data() + static_cast<size_t>(row) * w;
            BlendOverBlack(a->pixels + stored, firstAlpha, b->pixels + stored, secondAlpha,
                           reinterpret_cast<uint8_t*>(out), rowBytes);
            for (int x = 0; x < w; ++x)
                out[x] |= OpaqueAlpha;
        }
        // Engines give every upload a new revision; one that kept it took no pixels.
        const uint64_t before = texture->revision;
        engine->UpdateTexture(texture.get(), 0, top, w, rows, pixels.data());
        if (texture->revision == before)
            return false;
    }
    KGraphics* graphics = window.GetGraphics();
    graphics->SetColor(OpaqueWhite);
    graphics->DrawSprite(texture.get(), first.Left(), first.Top());
    return true;
}
