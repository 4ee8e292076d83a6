/*
 * Draws a whole text as one textured rectangle: its glyphs are blended on the CPU into a picture,
 * which is uploaded and kept for later draws. Draw looks it up by sheet revision, spacing, colour,
 * outline and text; on a miss Make builds it and MakeRoom evicts older ones before it is stored.
 * Draw returns false, with nothing drawn, when no picture can be used or a translucent text is not
 * yet known to repeat. The pixels total must stay equal to the summed areas of the stored
 * textures, as MakeRoom decides by it.
 */
#include "engine/TextPictures.h"

#include "engine/GraphicsEngine.h"
#include "engine/Image.h"
#include "engine/KFont.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <tuple>
#include <vector>

namespace {

constexpr uint32_t White = 0xffffffff;
constexpr int Opaque = 255;

// One pass of the text over the picture: its offset and colour (0xAABBGGRR).
struct Pass {
    int dx = 0;
    int dy = 0;
    uint32_t color = 0;
};

// One glyph: its top left corner relative to the text's origin, and the corner of its cell in the
// font sheet.
struct Cell {
    int x = 0;
    int y = 0;
    int srcX = 0;
    int srcY = 0;
};

// A pixel with its colour multiplied by its alpha, as blending one glyph over another leaves it.
struct Premultiplied {
    int blue = 0;
    int green = 0;
    int red = 0;
    int alpha = 0;
};

int Channel(uint32_t color, int shift) {
    return static_cast<int>((color >> shift) & 0xff);
}

// The glyph pixel (blue, green, red, alpha bytes of the sheet, tinted by the pass's colour)
// blended over the picture's pixel, as the engine blends a glyph over the window.
void BlendGlyphPixel(const uint8_t* glyph, uint32_t color, Premultiplied& under) {
    // Sheet pixels start with blue while the colour has red in its lowest byte, hence the crossed
    // shifts below. Division truncates: glyph and colour alpha of 128 each give 64, leaving 191 of
    // 255 for what lies under.
    const int alpha = glyph[3] * Channel(color, 24) / 255;
    const int keep = Opaque - alpha;
    under.blue = glyph[0] * Channel(color, 16) / 255 * alpha / 255 + under.blue * keep / 255;
    under.green = glyph[1] * Channel(color, 8) / 255 * alpha / 255 + under.green * keep / 255;
    under.red = glyph[2] * Channel(color, 0) / 255 * alpha / 255 + under.red * keep / 255;
    under.alpha = alpha + under.alpha * keep / 255;
}

// Undoes the multiplication by alpha, rounding to nearest: 64 at alpha 128 gives 128. Alpha must
// not be 0, and the cap keeps the result within a byte.
uint8_t Unmultiplied(int channel, int alpha) {
    return static_cast<uint8_t>(std::min(Opaque, (channel * 255 + alpha / 2) / alpha));
}

} // namespace

size_t TextPictures::KeyHash::operator()(const KeyView& key) const {
    size_t hash = std::hash<std::string_view>()(key.text);
    for (uint64_t part : {key.sheetRevision, static_cast<uint64_t>(key.spacing),
                          static_cast<uint64_t>(key.color), static_cast<uint64_t>(key.outline)})
        hash = hash * 1099511628211ull ^ std::hash<uint64_t>()(part);
    return hash;
}

bool TextPictures::Draw(GraphicsEngine& engine, const KFont& font, const std::string& text, int x, int y,
                        uint32_t color, bool outline) {
    const Texture* sheet = font.GetSheet();
    if (!engine.DrawsTextFromPictures() || !sheet || !font.GetSheetPixels() || Channel(color, 24) == 0 ||
        text.empty() || text.size() > MaxTextLength)
        return false;
    const KeyView key{sheet->revision, font.GetSpacing(), color, outline, text};
    auto found = pictures.find(key);
    if (found == pictures.end()) {
        // A text whose alpha changes with each draw has a new key each time; waiting for a second
        // request avoids building and uploading a picture for every step of a fade. Opaque texts
        // are built at once.
        if (Channel(color, 24) != Opaque && !AskedBefore(key))
            return false;
        Picture made = Make(engine, font, text, color, outline);
        if (!made.texture)
            return false;
        const size_t madePixels = size_t{made.texture->width} * made.texture->height;
        // Room is made before the insertion, so the eviction cannot take the new picture or leave
        // found pointing at an erased entry.
        MakeRoom(madePixels);
        pixels += madePixels;
        // Made in place: the key's view points into its own text.
        found = pictures
                    .emplace(std::piecewise_construct, std::forward_as_tuple(key),
                             std::forward_as_tuple(std::move(made)))
                    .first;
    }
    Picture& picture = found->second;
    // The draw counter serves as a clock; MakeRoom compares these values to find the pictures
    // unused for longest.
    picture.lastDrawn = ++draws;
    Texture* texture = picture.texture.get();
    const int textWidth = texture->width - FillColumn;
    const auto w = static_cast<float>(textWidth);
    const auto h = static_cast<float>(texture->height);
    // The colour is already in the pixels, so a tint other than white would apply it twice.
    engine.SetColor(White);
    engine.DrawTexture(texture, static_cast<float>(x + picture.left), static_cast<float>(y + picture.top), w,
                       h, static_cast<float>(texture->width), h, 0, 0, w, h, 0, false);
    // Names the top pixel of the fill column, which Make stores as opaque white.
    engine.SetFillPicture(texture, textWidth, 0);
    return true;
}

// Remembers hashes, not texts; two keys with the same hash merely get a picture one request early.
// The set is emptied when full, which bounds it and costs a forgotten text one more refusal.
bool TextPictures::AskedBefore(const KeyView& key) {
    if (translucentAsked.size() >= MaxPictures)
        translucentAsked.clear();
    return !translucentAsked.insert(KeyHash()(key)).second;
}

TextPictures::Picture TextPictures::Make(GraphicsEngine& engine, const KFont& font, const std::string& text,
                                         uint32_t color, bool outline) {
    const Image& sheet = *font.GetSheetPixels();
    const FontMetrics& metrics = font.GetMetrics();
    const int cellW = font.CellWidth();
    const int cellH = font.CellHeight();
    std::vector<Cell> cells;
    font.ForEachGlyph(text, 0, 0, 0, INT_MIN, [&](float gx, float gy, float srcX, float srcY) {
        cells.push_back({static_cast<int>(gx) + metrics.offsetX, static_cast<int>(gy) + metrics.offsetY,
                         static_cast<int>(srcX), static_cast<int>(srcY)});
    });
    Picture picture;
    // A picture without a texture tells Draw that none could be made.
    if (cells.empty() || cellW <= 0 || cellH <= 0)
        return picture;
    // The outline is the text in black, with the colour's alpha, one pixel left, up, right and
    // down, under the text itself.
    std::vector<Pass> passes;
    if (outline)
        for (auto [dx, dy] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{1, 0}, std::pair{0, 1}})
            passes.push_back({dx, dy, color & 0xff000000});
    passes.push_back({0, 0, color});
    const int margin = outline ? 1 : 0;
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const Cell& cell : cells) {
        // The margin makes room for the shifted outline passes: a single cell 8 wide at x 0 spans
        // -1 to 9 with an outline. Without it those passes would write outside the buffer.
        left = std::min(left, cell.x - margin);
        top = std::min(top, cell.y - margin);
        right = std::max(right, cell.x + cellW + margin);
        bottom = std::max(bottom, cell.y + cellH + margin);
    }
    const size_t width = static_cast<size_t>(right - left);
    const size_t height = static_cast<size_t>(bottom - top);
    // The sides must fit the image's 16-bit sizes. Holding the area to MaxPixels also means that
    // an emptied cache has room for any picture made here.
    if (width + FillColumn > UINT16_MAX || height > UINT16_MAX || (width + FillColumn) * height > MaxPixels)
        return picture;
    std::vector<Premultiplied> blended(width * height);
    for (const Pass& pass : passes)
        for (const Cell& cell : cells)
            for (int row = 0; row < cellH; ++row) {
                // Parts of a cell that lie outside the sheet are left out, so a bad source
                // position cannot read past its pixels.
                const int sheetRow = cell.srcY + row;
                if (sheetRow < 0 || sheetRow >= sheet.height)
                    continue;
                // The sheet's rows are stored from the bottom.
                const uint8_t* glyphRow =
                    sheet.pixels + size_t(sheet.height - 1 - sheetRow) * sheet.width * 4;
                Premultiplied* out = blended.data() + size_t(cell.y + pass.dy + row - top) * width;
                for (int column = 0; column < cellW; ++column) {
                    const int sheetColumn = cell.srcX + column;
                    if (sheetColumn < 0 || sheetColumn >= sheet.width || glyphRow[sheetColumn * 4 + 3] == 0)
                        continue;
                    BlendGlyphPixel(glyphRow + sheetColumn * 4, pass.color,
                                    out[cell.x + pass.dx + column - left]);
                }
            }
    Image image;
    const size_t stride = width + FillColumn;
    uint8_t* stored = image.Allocate(static_cast<uint16_t>(stride), static_cast<uint16_t>(height));
    for (size_t row = 0; row < height; ++row) {
        // The blended rows run from the top and the stored ones from the bottom: with height 10,
        // row 0 goes to stored row 9.
        uint8_t* out = stored + (height - 1 - row) * stride * 4;
        // The fill column: white at the top, clear below.
        std::fill(out + width * 4, out + stride * 4, static_cast<uint8_t>(row == 0 ? Opaque : 0));
        for (size_t column = 0; column < width; ++column, out += 4) {
            const Premultiplied& p = blended[row * width + column];
            // A pixel no glyph touched has no colour to recover, and Unmultiplied would divide by
            // zero.
            if (p.alpha == 0) {
                std::fill(out, out + 4, uint8_t{0});
                continue;
            }
            out[0] = Unmultiplied(p.blue, p.alpha);
            out[1] = Unmultiplied(p.green, p.alpha);
            out[2] = Unmultiplied(p.red, p.alpha);
            out[3] = static_cast<uint8_t>(p.alpha);
        }
    }
    OwnedTexture texture(new Texture);
    texture->width = image.width;
    texture->height = image.height;
    engine.CreateTexture(texture.get(), &image, true);
    // A revision still at 0 counts as a failed upload; the texture is freed on return and nothing
    // is cached.
    if (texture->revision == 0)
        return picture;
    picture.texture = std::move(texture);
    // The picture's corner relative to the text's origin, which Draw adds to its position.
    picture.left = left;
    picture.top = top;
    return picture;
}

// Each round drops the pictures last drawn at or before the median: of ages 1 to 5, it drops 1, 2
// and 3. A lone picture is its own median, so every round removes something and the loop ends.
void TextPictures::MakeRoom(size_t newPixels) {
    while (!pictures.empty() && (pictures.size() >= MaxPictures || pixels + newPixels > MaxPixels)) {
        std::vector<uint64_t> ages;
        ages.reserve(pictures.size());
        for (const auto& [key, picture] : pictures)
            ages.push_back(picture.lastDrawn);
        auto middle = ages.begin() + static_cast<std::ptrdiff_t>(ages.size() / 2);
        std::nth_element(ages.begin(), middle, ages.end());
        const uint64_t newestDropped = *middle;
        for (auto it = pictures.begin(); it != pictures.end();) {
            if (it->second.lastDrawn > newestDropped) {
                ++it;
                continue;
            }
            // The area must be taken off before the erase destroys the texture it is read from.
            pixels -= size_t{it->second.texture->width} * it->second.texture->height;
            it = pictures.erase(it);
        }
    }
}

void TextPictures::Clear() {
    pictures.clear();
    translucentAsked.clear();
    // Goes back to 0 with the map, or MakeRoom would evict for pictures that are gone.
    pixels = 0;
}
