#pragma once
#include "engine/Image.h"
#include "engine/Texture.h"

#include <optional>

class KWindow;

// A sprite's picture shown at a size other than its own, scaled once. Renderers without a GPU
// rescale a scaled draw with filtering on every frame; this keeps a copy of the part that lies
// inside the window at the size it is shown and draws that copy pixel for pixel. The copy is
// made again when the rectangle, the sprite or the window's size changes.
class ScaledPicture {
public:
    // The source rectangle counts stored rows from the bottom of the picture, as DrawSprite's
    // does; the current colour of the window's graphics applies. Nothing for a sprite the store
    // does not hold or a rectangle outside the window.
    void Draw(KWindow& window, unsigned sprite, float srcX1, float srcY1, float srcX2, float srcY2, int x, int y,
              int w, int h);
    // Makes the copy Draw with these arguments would show, without drawing; true when it had to
    // be made (false when the kept one serves).
    bool Prepare(KWindow& window, unsigned sprite, float srcX1, float srcY1, float srcX2, float srcY2, int x, int y,
                 int w, int h);
    // Draws the copy last prepared.
    void Show(KWindow& window) const;

    // The copy last prepared and where it lies in the window; null when there is none.
    const Image* Copy() const { return texture ? &copy : nullptr; }
    int Left() const { return left; }
    int Top() const { return top; }
    // Whether every pixel of the copy is opaque (false when there is none).
    bool Opaque() const { return texture && !texture->translucent; }

private:
    struct Placement {
        unsigned sprite = 0;
        float srcX1 = 0, srcY1 = 0, srcX2 = 0, srcY2 = 0;
        int x = 0, y = 0, w = 0, h = 0;
        int windowWidth = 0, windowHeight = 0;
        bool operator==(const Placement&) const = default;
    };

    void Rebuild(KWindow& window, const Placement& p);

    // Empty until the first draw.
    std::optional<Placement> placement;
    OwnedTexture texture;
    // The texture's pixels, kept for blending on the processor (see CrossFade).
    Image copy;
    // Where the copy lies in the window.
    int left = 0, top = 0;
};
