#pragma once
#include "engine/Texture.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

class GraphicsEngine;
class KFont;

// Texts kept as pictures of themselves, for engines where a picture costs less than its glyphs
// (GraphicsEngine::DrawsTextFromPictures). There a text costs one small blit or draw call per
// glyph and pass (five passes when outlined), where its picture costs one; most texts on screen
// are the same from one frame to the next. A picture is made once,
// glyph by glyph in the order the passes would blend them, and holds the same pixels up to the
// rounding of one blend against several.
//
// Right of the text each picture has a column whose top pixel is opaque white: fills drawn between
// texts can be drawn from the picture drawn last (GraphicsEngine::SetFillPicture), so that a
// crowd's names and health bars do not switch the driver's state twice per creature.
//
// At most MaxPictures pictures of MaxPixels pixels in all are kept; the least recently drawn go
// first. Texts longer than MaxTextLength bytes are not kept, nor a text in a translucent colour
// the first time it is asked for in it: a fading text asks for each of its alphas once, and a
// picture for each would cost more than its glyphs, where one holding its colour (a speech bubble
// at its full alpha) is drawn again and again.
class TextPictures {
public:
    static constexpr size_t MaxPictures = 2048;
    static constexpr size_t MaxPixels = size_t{4} << 20;
    static constexpr size_t MaxTextLength = 256;
    // The columns right of the text, the fill pixel's.
    static constexpr int FillColumn = 1;

    TextPictures() = default;
    TextPictures(const TextPictures&) = delete;
    TextPictures& operator=(const TextPictures&) = delete;

    // Draws the text at its point from its picture, made when missing (the engine's current
    // colour is left white); false, with nothing drawn, where the text is not kept.
    bool Draw(GraphicsEngine& engine, const KFont& font, const std::string& text, int x, int y,
              uint32_t color, bool outline);
    // Gives back every picture: needed before the engine that made them goes.
    void Clear();

    size_t Count() const { return pictures.size(); }
    size_t Pixels() const { return pixels; }

private:
    // A picture is looked up by a view of the text, so that drawing a kept text copies nothing.
    struct KeyView {
        uint64_t sheetRevision = 0;
        int spacing = 0;
        uint32_t color = 0;
        bool outline = false;
        std::string_view text;
        bool operator==(const KeyView&) const = default;
    };
    struct Key {
        KeyView view;
        std::string text;
        explicit Key(const KeyView& seen) : view(seen), text(seen.text) { view.text = text; }
        Key(const Key&) = delete;
        Key& operator=(const Key&) = delete;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const KeyView& key) const;
        size_t operator()(const Key& key) const { return (*this)(key.view); }
    };
    struct KeyEqual {
        using is_transparent = void;
        static const KeyView& View(const KeyView& key) { return key; }
        static const KeyView& View(const Key& key) { return key.view; }
        template <typename A, typename B> bool operator()(const A& a, const B& b) const {
            return View(a) == View(b);
        }
    };
    struct Picture {
        OwnedTexture texture;
        // From the text's point to the picture's top-left corner.
        int left = 0;
        int top = 0;
        uint64_t lastDrawn = 0;
    };

    // The text's picture, made from the font's sheet; an empty picture where nothing shows.
    static Picture Make(GraphicsEngine& engine, const KFont& font, const std::string& text, uint32_t color,
                        bool outline);
    // Drops the least recently drawn half until the new picture fits.
    void MakeRoom(size_t newPixels);
    // Whether a text in that translucent colour was asked for before; remembers it otherwise.
    bool AskedBefore(const KeyView& key);

    std::unordered_map<Key, Picture, KeyHash, KeyEqual> pictures;
    size_t pixels = 0;
    uint64_t draws = 0;
    // The hashes of the translucent texts asked for once; forgotten all at once at MaxPictures.
    std::unordered_set<size_t> translucentAsked;
};
