#pragma once
#include <cstddef>
#include <string>

class KFont;

// How a text cut to a width shows that it was cut.
enum class Ellipsis {
    // "..." follows what fits.
    Appended,
    // The last three bytes that fit become "..." when more than three fit; else nothing shows.
    OverLastThree,
    // Three more bytes go (when there are three), then "..." follows.
    AfterThreeMore,
};

// The text less as many bytes from its end as it takes to fit width in the font (as
// KFont::TextWidth measures), but never fewer than keep bytes, marked as the form says when
// anything was cut. Without a font every text measures 0.
std::string CutText(const KFont* font, const std::string& text, int width, size_t keep, Ellipsis form);
