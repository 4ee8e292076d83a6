#pragma once
#include "engine/Image.h"

// The rectangle (srcX, srcY, srcW, srcH) of source, in stored rows counted from the bottom,
// resampled with bilinear filtering to width by height pixels. Samples stay inside the
// rectangle, so pixels around it never bleed into its edges. An empty picture for an empty
// size or rectangle, a source without pixels, or a side above 65,535.
Image ScaleImageRegion(const Image& source, float srcX, float srcY, float srcW, float srcH, int width, int height);
