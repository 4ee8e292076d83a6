#pragma once

#include "engine/Image.h"
#include "engine/Texture.h"

class KWindow;

// A width by height picture from the nine slices of source, each corner and edge border
// pixels thick. A border of half the source or more is narrowed to leave a centre pixel, so
// the centre always covers the whole picture.
Image ComposeNinePatch(const Image& source, int border, int width, int height);

// A nine-slice background: a sprite cut into corners, edges and centre, repeated to fill a
// control's size. The picture is rebuilt only when the size changes.
class NinePatch {
public:
    NinePatch(KWindow* window, int sprite, int border);

    void SetSize(int width, int height);
    // Null before the first size, for an empty size and for a missing sprite.
    Texture* GetTexture() const { return texture.get(); }

private:
    Image* source;
    OwnedTexture texture;
    KWindow* window;
    int cachedWidth = 0;
    int cachedHeight = 0;
    int border;
};
