/*
 * Pairs numeric ids with functions that paint the matching sprite. The map holds the functions
 * themselves, so a picture is painted when the caller invokes its entry, not when the map is
 * built.
 */
#include "LibraryArt.h"

#include "Canvas.h"

namespace {

// The development server's item types.
constexpr unsigned BagItem = 3150, AxeItem = 3151, ClubItem = 3152;
// A label icon from the list the item slots draw: a green leaf.
constexpr unsigned LeafLabelIcon = 14253;

Image Bag() {
    Canvas c(32, 32);
    const Rgba leather{140, 88, 44, 255}, dark{90, 54, 26, 255}, cord{220, 190, 120, 255};
    c.FillPolygon({{9, 12}, {23, 12}, {28, 28}, {4, 28}}, leather);
    // Overlaps the top of the body by a row, so no gap shows between the two.
    c.FillRoundedRect(10, 7, 12, 6, 2, dark);
    c.Line(10, 13, 22, 13, 1.5f, cord);
    c.Line(4, 28, 28, 28, 1.2f, dark);
    return c.ToImage();
}

Image Axe() {
    Canvas c(32, 32);
    const Rgba haft{120, 80, 40, 255}, blade{190, 196, 204, 255}, edge{240, 244, 250, 255};
    c.Line(8, 28, 22, 6, 2.5f, haft);
    c.FillPolygon({{17, 5}, {27, 3}, {29, 15}, {21, 13}}, blade);
    // Retraces the blade's outer side from (27, 3) to (29, 15), so it must change together with
    // the polygon above.
    c.Line(27, 3, 29, 15, 1.2f, edge);
    return c.ToImage();
}

Image Club() {
    Canvas c(32, 32);
    const Rgba wood{150, 104, 56, 255}, knot{100, 66, 32, 255};
    c.Line(7, 27, 17, 15, 3, wood);
    c.FillCircle(21, 10, 6, wood);
    c.FillCircle(20, 9, 1.3f, knot);
    c.FillCircle(23, 12, 1.1f, knot);
    return c.ToImage();
}

Image Leaf() {
    Canvas c(16, 16);
    const Rgba leaf{70, 170, 60, 255}, vein{200, 240, 170, 255};
    c.FillPolygon({{2, 14}, {4, 5}, {13, 2}, {12, 10}}, leaf);
    c.Line(3, 13, 12, 3, 1, vein);
    return c.ToImage();
}

} // namespace

std::map<unsigned, std::function<Image()>> DemoLibrarySprites() {
    // Ids must differ: a repeated key would silently drop the later picture.
    return {{BagItem, Bag}, {AxeItem, Axe}, {ClubItem, Club}, {LeafLabelIcon, Leaf}};
}
