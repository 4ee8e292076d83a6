#pragma once
#include <algorithm>
#include <climits>

// A rectangle of window pixels, right and bottom edges outside it. A rectangle with no pixels is
// empty whatever its corners say.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Larger than any window: for draws whose reach is not worked out.
    static PixelRect Everything() { return {INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2}; }
    // The pixels that the rectangle between two corners touches.
    static PixelRect Covering(float left, float top, float right, float bottom);
    // The pixels between two corners given in any order, with one more on every side for the
    // engines' rounding; everything where a corner is not a finite number.
    static PixelRect Around(float x1, float y1, float x2, float y2);

    bool Empty() const { return right <= left || bottom <= top; }
    bool Overlaps(const PixelRect& other) const { return !Intersect(other).Empty(); }

    PixelRect Intersect(const PixelRect& other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }

    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect Union(const PixelRect& other) const {
        if (other.Empty())
            return *this;
        if (Empty())
            return other;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    bool operator==(const PixelRect&) const = default;
};
