// The fixed tables of the outfit looks: the palette, the look definitions, draw offsets, the
// standard and coloured look lists, second-layer sprites and missile launch offsets.
#include "world/OutfitLooks.h"

#include "world/WorldRandom.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <iterator>
#include <optional>

namespace {

// Entries 0 to 127 outfit colours, 128 to 133 skin colours (0xAABBGGRR); 134 and 135 stay black.
constexpr uint32_t PaletteColours[OutfitLooks::LastSkinColour + 1] = {
    0xffffffff, 0xffd2d2d2, 0xffaaaaaa, 0xff828282, 0xff6e6e6e, 0xff5a5a5a, 0xff323232, 0xff141414,
    0xff9696ff, 0xff8282f0, 0xff6e6edc, 0xff5a5ac8, 0xff4646b4, 0xff3232a0, 0xff1e1e8c, 0xff1e1e78,
    0xffbee6ff, 0xff8cb4be, 0xff64a0be, 0xff3c96be, 0xff0082be, 0xff00aaff, 0xff0082be, 0xff005a82,
    0xffbeffff, 0xff8cbebe, 0xff64bebe, 0xff3cbebe, 0xff00ffff, 0xff00bebe, 0xff008282, 0xff006464,
    0xffbeffe6, 0xff8cbeb4, 0xff64bea0, 0xff3cbe96, 0xff00ffaa, 0xff00beaa, 0xff0082aa, 0xff00825a,
    0xffbeffd2, 0xff8cbea0, 0xff5abe82, 0xff3cbe6e, 0xff00e150, 0xff00be3c, 0xff00823c, 0xff008228,
    0xffbeffbe, 0xff8cbe8c, 0xff64be64, 0xff3cbe3c, 0xff28be28, 0xff00fa00, 0xff00be00, 0xff007d00,
    0xffd2ffbe, 0xffa0be8c, 0xff82be5a, 0xff64be3c, 0xff64be1e, 0xff5aff00, 0xff46be00, 0xff288200,
    0xffe6ffbe, 0xffaabe8c, 0xffa0be64, 0xff96be3c, 0xffaaff00, 0xff96dc00, 0xff82be00, 0xff5a8200,
    0xffffffbe, 0xffbebe96, 0xffb4be64, 0xffbebe3c, 0xfffafa00, 0xffdcdc00, 0xffbebe00, 0xff828200,
    0xfffae6be, 0xffbeaa8c, 0xffbea05a, 0xffbe9646, 0xffffaa00, 0xffdc9600, 0xffbe8200, 0xff825a00,
    0xffffd2be, 0xffbea08c, 0xffbe8264, 0xffbe6e3c, 0xffff5a00, 0xffdc5000, 0xffbe3c00, 0xff822800,
    0xfffabed2, 0xffbe8ca0, 0xffbe6482, 0xffbe3c6e, 0xfffa0050, 0xffdc0046, 0xffbe003c, 0xff780028,
    0xffe6befa, 0xffb48cbe, 0xffa064be, 0xff963cbe, 0xffaa00ff, 0xff9600dc, 0xff8200be, 0xff500082,
    0xffd2beff, 0xffa08cbe, 0xff8264be, 0xff643cbe, 0xff5000ff, 0xff4600dc, 0xff3c00be, 0xff280082,
    0xffc8c8f0, 0xff968cbe, 0xff645abe, 0xff463cbe, 0xff0000fa, 0xff0000dc, 0xff0000be, 0xff000082,
    0xff96b9d7, 0xff73a0c8, 0xff3c6e9b, 0xff23415a, 0xff4b92be, 0xff4b73be,
};

// A list of exceptions: a look that is missing here counts as standard.
constexpr int NotStandardLooks[] = {10099, 10139, 10187, 10536, 10573, 10615, 10648, 10681, 11008, 11040,
                                     11072, 11559, 11591, 11623, 11667, 11699, 12283, 12986, 12998, 13114,
                                     13186, 13425, 13499, 13950, 14079, 14160, 14561, 15149, 16227};

// Being coloured does not imply a pose layer: 7539 is listed here but in neither pose table below.
constexpr int ColouredLooks[] = {
    10,    145,   806,   838,   1040,  1161,  4780,  4812,  4844,  4876,  4908,  5660,  5730,  7300,  7332,
    7368,  7400,  7539,  7741,  7773,  7805,  10099, 10139, 10187, 10536, 10573, 10615, 10648, 10681, 11008,
    11040, 11072, 11559, 11591, 11623, 11667, 11699, 12283, 12307, 12363, 12663, 12695, 12727, 12759, 12791};

// Looks whose pose layer starts 24 sprites after the look.
constexpr int PoseLayerAfterLook[] = {806,   838,   1040,  1161,  4780,  4812,  4844,  4876,  4908,  5660,
                                       5730,  7300,  7332,  7368,  7400,  7741,  7773,  7805,  10099, 10139,
                                       10187, 10536, 10573, 10615, 10648, 10681, 11008, 11040, 11072, 11559,
                                       11591, 11623, 11667, 11699, 12663, 12695, 12727, 12759, 12791};
constexpr int PoseLayerOffset = 24;

struct LookSprite {
    int look, sprite;
};
// Looks whose pose layer lies at some other distance. GetSecondLayerSprite reads this table before
// the list above, so an entry here would win over one there.
constexpr LookSprite PoseLayerSprites[] = {
    {10, 370}, {145, 378}, {12283, 12295}, {14561, 14593}, {15149, 15181}};

struct LookOffset {
    int look, x, y;
};
constexpr LookOffset DrawOffsets[] = {{12283, 6, 7},   {12986, 8, 8}, {12998, 8, 8},
                                       {13114, 32, 32}, {14561, 5, 7}, {15149, 5, 7}};

constexpr int MissileLook = 12647;
// Indexed by direction minus 1, then by one of three equally likely origins, then x and y. The
// rows must keep the order of the direction numbers 1 to 4.
constexpr float MissileOrigins[4][3][2] = {
    {{70, 16}, {38, 38}, {106, 32}},   // south
    {{123, 67}, {110, 18}, {120, 90}}, // west
    {{67, 123}, {20, 110}, {93, 122}}, // north
    {{10, 65}, {32, 106}, {38, 37}},   // east
};

template <size_t N> bool Contains(const int (&list)[N], int value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// Fields without an argument, such as the layers and the variant sprites, keep the defaults of
// AnimationSet.
AnimationSet Set(int first, int frames, int speed, int colourLayer = 0, int delay = 0) {
    AnimationSet set;
    set.firstSprite = first;
    set.frameCount = frames;
    set.speed = speed;
    set.colourLayerSprite = colourLayer;
    set.delayPhases = delay;
    return set;
}

// None and Empty both have first sprite 0 and differ in frame count and speed. They are set up
// with this file's statics, so GetDefinition, which copies Empty, must not be called from another
// file's static initialisers.
const AnimationSet None = Set(0, 0, 5);
const AnimationSet Empty = Set(0, 3, 15);

OutfitDefinition Definition(AnimationSet walking, AnimationSet idle, AnimationSet action, uint8_t poseFlag) {
    return {walking, idle, action, poseFlag};
}

OutfitLayer Layer(int sprite, int maskSprite = 0, uint8_t kept = 1) {
    OutfitLayer layer;
    layer.sprite = sprite;
    layer.maskSprite = maskSprite;
    layer.kept = kept;
    return layer;
}

// Looks 14561 and 15149: variants 1 to 5 with sprites of their own, a cloak of six frames behind
// the body (with a second form on mask bit 1) and four masked front layers; idle as walking.
OutfitDefinition VariantLook(int first, int colourLayer, const int (&variants)[5], const int (&layers)[5][2],
                             int alternativeSprite) {
    AnimationSet walking = Set(first, 8, 10, colourLayer);
    // Fills the first five variant sprites; further entries keep their defaults.
    std::copy(std::begin(variants), std::end(variants), walking.variantSprites.begin());
    OutfitLayer& cloak = walking.layers[0];
    // The assignment replaces the whole layer, so the single fields must be set after it.
    cloak = Layer(layers[0][0], layers[0][1], 0);
    cloak.frameCount = 6;
    cloak.behind = 1;
    cloak.tint = 0;
    cloak.alternatives[0] = {1, alternativeSprite};
    // Starts at 1 because layer 0 is the cloak.
    for (int i = 1; i < 5; ++i) {
        walking.layers[i] = Layer(layers[i][0], layers[i][1]);
        walking.layers[i].tint = 0;
    }
    return Definition(walking, walking, Empty, 1);
}

} // namespace

void OutfitLooks::InitPalette() {
    // Writes just the entries the table has, so those after the last skin colour are left
    // untouched. The copy checks no bounds: the palette must be at least as long as the table.
    std::copy(std::begin(PaletteColours), std::end(PaletteColours), palette.begin());
}

bool OutfitLooks::HasAction(int look) {
    return GetDefinition(look).action.IsPresent();
}

// The returned reference stays valid for the rest of the run: the definitions are static, and
// appending to a deque does not move its elements. The first request for a look changes the shared
// tables without a lock, so calls must not overlap across threads.
const OutfitDefinition& OutfitLooks::GetDefinition(int look) {
    // Each creature drawn asks several times a frame: a definition is built once for each look a
    // server can send (16 bits), at its first use, and every look without an entry (any other
    // one too) shares the empty definition. Entries of the table: 0 not built yet, 1 the empty
    // definition, n + 2 the n-th built one (at most one per look with an entry).
    constexpr int KnownLooks = 0x10000;
    static const OutfitDefinition empty = Definition(Empty, Empty, Empty, 0);
    static std::array<uint8_t, KnownLooks> entries{};
    static std::deque<OutfitDefinition> built;
    // Must come before the cast below, which would turn a negative look into a huge index.
    if (look < 0 || look >= KnownLooks)
        return empty;
    uint8_t& entry = entries[static_cast<size_t>(look)];
    if (entry == 0) {
        std::optional<OutfitDefinition> definition = MakeDefinition(look);
        if (!definition) {
            // Remembers the miss too, so the switch runs once per look even when it finds nothing.
            entry = 1;
        } else {
            built.push_back(*definition);
            // The size is read after the append: the first definition built gets 1 + 1 = 2 and is
            // found again as built[0]. A byte has room for 254 definitions, far above the 15 looks
            // MakeDefinition knows.
            entry = static_cast<uint8_t>(built.size() + 1);
        }
    }
    return entry == 1 ? empty : built[entry - 2u];
}

// Builds a fresh definition on each call; GetDefinition is what keeps it. A look added here needs
// its draw offset, pose layer and list memberships entered separately in the tables above.
std::optional<OutfitDefinition> OutfitLooks::MakeDefinition(int look) {
    switch (look) {
    case 10139: {
        AnimationSet walking = Set(10139, 3, 15);
        walking.layers[0] = Layer(10171, 0, 0);
        return Definition(walking, None, Empty, 0);
    }
    case 10187: {
        AnimationSet walking = Set(10187, 3, 15);
        walking.layers[0] = Layer(10219, 0, 0);
        return Definition(walking, None, Empty, 1);
    }
    // The fourth argument is the colour layer sprite. The first extra layer has a mask sprite, the
    // second none.
    case 12283: {
        AnimationSet walking = Set(12283, 3, 15, 12299);
        walking.layers[0] = Layer(12315, 12331);
        walking.layers[1] = Layer(12347);
        return Definition(walking, None, Empty, 1);
    }
    case 12986:
        return Definition(Set(12986, 3, 15), None, Empty, 0);
    case 12998:
        return Definition(Set(12998, 3, 15), None, Empty, 0);
    case 13114:
        // The blocks follow one another at four sprites per frame: 13114 + 8 * 4 = 13146 and 13146
        // + 2 * 4 = 13154. The last argument delays the action by one phase.
        return Definition(Set(13114, 8, 15), Set(13146, 2, 3), Set(13154, 8, 15, 0, 1), 0);
    case 13186:
        return Definition(Set(13186, 8, 16), Set(13218, 4, 5), Empty, 0);
    case 13425:
        return Definition(Set(13425, 8, 12), Set(13457, 4, 5), Empty, 0);
    case 13499:
        // The idle sprites come before the walking ones here: 13475 + 6 * 4 = 13499.
        return Definition(Set(13499, 8, 10), Set(13475, 6, 5), Empty, 0);
    case 13950:
        return Definition(Set(13950, 8, 15), None, Empty, 0);
    case 14079:
        return Definition(Set(14079, 8, 15), Set(14111, 8, 15), Empty, 0);
    case 14160:
        return Definition(Set(14160, 8, 20), Set(14192, 4, 10), Set(14208, 4, 15), 0);
    case 14561:
        // The cloak's second form follows directly on its first, 14813 + 6 * 4 = 14837, and is
        // passed apart from the layer pairs. A mask sprite of 0 means the cloak has none.
        return VariantLook(14561, 14597, {14633, 14669, 14705, 14741, 14777},
                           {{14813, 0}, {14861, 14897}, {14933, 14969}, {15005, 15041}, {15077, 15113}},
                           14837);
    // Laid out like 14561 with every sprite number 588 higher: 14597 becomes 15185 and 14837
    // becomes 15425.
    case 15149:
        return VariantLook(15149, 15185, {15221, 15257, 15293, 15329, 15365},
                           {{15401, 0}, {15449, 15485}, {15521, 15557}, {15593, 15629}, {15665, 15701}},
                           15425);
    case 16227:
        return Definition(Set(16227, 8, 15), Set(16195, 8, 15), Empty, 0);
    default:
        return std::nullopt;
    }
}

// A look without an entry is not shifted. GetDrawOffsetY searches the same table, so one row
// serves both axes.
int OutfitLooks::GetDrawOffsetX(int look) {
    for (const LookOffset& entry : DrawOffsets)
        if (entry.look == look)
            return entry.x;
    return 0;
}

int OutfitLooks::GetDrawOffsetY(int look) {
    for (const LookOffset& entry : DrawOffsets)
        if (entry.look == look)
            return entry.y;
    return 0;
}

bool OutfitLooks::IsStandardLook(int look) {
    return !Contains(NotStandardLooks, look);
}

bool OutfitLooks::IsColouredLook(int look) {
    return Contains(ColouredLooks, look);
}

// Gives 370 for look 10 from the table and 806 + 24 = 830 for look 806. A look in neither table
// gets its own number back, so a result equal to the look means that no pose layer is listed.
int OutfitLooks::GetSecondLayerSprite(int look) {
    for (const LookSprite& entry : PoseLayerSprites)
        if (entry.look == look)
            return entry.sprite;
    return Contains(PoseLayerAfterLook, look) ? look + PoseLayerOffset : look;
}

// Other looks and directions outside 1 to 4 get a zero origin and leave the random generator
// untouched.
std::pair<float, float> OutfitLooks::GetMissileOrigin(int look, int direction) {
    if (look != MissileLook || direction < 1 || direction > 4)
        return {0.0f, 0.0f};
    // Both bounds are included, so the choice is 0, 1 or 2, and the upper one must follow the
    // number of origins per direction. Direction 2 with choice 1 gives (110, 18).
    int choice = std::uniform_int_distribution<int>(0, 2)(OutfitOffsetRandom);
    const float* origin = MissileOrigins[direction - 1][choice];
    return {origin[0], origin[1]};
}
