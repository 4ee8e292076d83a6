// The ambient light:
//   the static grids from the level and the lights on squares (rebuilt only when they change)
//   each frame: creature and animation lights, a binomial blur, smoothing over time (kept as they
//   are while the frame's darkness stays the same and the smoothing has come to rest)
//   the drawing as two grids of corner colours, black and additive colour, two calls a frame
#include "world/AmbientLight.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "world/Animation.h"
#include "world/Creature.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"
#include "world/Map.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int TileSize = 32;
constexpr int CellSize = 16;
// Creature and animation lights count 16 units a square, 8 a cell.
constexpr int LightUnits = 16;
constexpr int CellUnits = 8;
constexpr float Brightest = 0.12f;
constexpr float BrightestMoving = 0.15f;
constexpr int MaxCreatureReach = 13;
constexpr double AnimationReach = 48.0;
constexpr int LevelSpread = 750;
constexpr int RangeSpread = 24;
// Below ground the darkness is close to full whatever the server says.
constexpr int DeepLevelBase = 96;
constexpr int DeepLevelRange = 5;
constexpr double Smoothing = 0.9;
constexpr int DrawnColumns = AmbientLight::LastColumn - AmbientLight::FirstCell + 1;
constexpr int DrawnRows = AmbientLight::LastRow - AmbientLight::FirstCell + 1;
constexpr int Binomial[5] = {1, 4, 6, 4, 1};
constexpr double WholeCentreLimit = 2048.0;
constexpr int LastCell = AmbientLight::GridSize - AmbientLight::GridOffset - 1;

int ClampCell(int cell) {
    return std::clamp(cell, AmbientLight::FirstCell, LastCell);
}

// The cells a frame reads: the drawn window and the blur's reach beyond it. Only these are
// rebuilt, so that a light of any level costs at most this window's cells.
const int ReadLastColumn = ClampCell(AmbientLight::LastColumn + 3);
const int ReadLastRow = ClampCell(AmbientLight::LastRow + 3);
const size_t ReadRows = static_cast<size_t>(ReadLastRow - AmbientLight::FirstCell + 1);
const size_t ReadCells = static_cast<size_t>(ReadLastColumn - AmbientLight::FirstCell + 1) * ReadRows;

// Whole-number length of a vector, in 64 bits so that far lights do not overflow.
double Length(int64_t dx, int64_t dy) {
    return std::trunc(std::sqrt(double(dx) * double(dx) + double(dy) * double(dy)));
}

// Whole distances below this are looked up (see Roots).
constexpr int WholeDistances = 256;

// The whole part of the root of every sum of squares below WholeDistances squared, as Length
// gives it; made once.
const std::vector<uint8_t>& Roots() {
    static const std::vector<uint8_t> roots = [] {
        std::vector<uint8_t> table(size_t{WholeDistances} * WholeDistances);
        for (size_t squares = 0; squares < table.size(); ++squares)
            table[squares] = static_cast<uint8_t>(std::trunc(std::sqrt(double(squares))));
        return table;
    }();
    return roots;
}

// The cell a coordinate in cells falls on, kept within first..last; far and huge values too.
int CellWithin(double cell, int first, int last) {
    return static_cast<int>(std::clamp(cell, double(first), double(last)));
}

uint8_t Channel(int value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// The bytes of colours, mixed channel by channel.
uint8_t* Bytes(Color* colours) {
    return reinterpret_cast<uint8_t*>(colours);
}

// The binomial mix of five runs of darkness into out, each term added in turn, divided by 16 and
// when drawn kept within 0..1. Plain loops over runs, so that the compiler mixes several at once.
void MixFive(const float* const (&in)[5], float* __restrict out, int count, bool drawn) {
    for (int i = 0; i < count; ++i) {
        float sum = 0.0f;
        for (int k = 0; k < 5; ++k)
            sum += in[k][i] * static_cast<float>(Binomial[k]);
        out[i] = drawn ? std::clamp(sum / 16.0f, 0.0f, 1.0f) : sum / 16.0f;
    }
}

// Smooths a run of this frame's darkness with the last one's, both left as the result; whether
// none changed.
bool SmoothRun(float* __restrict drawn, float* __restrict previous, int count) {
    int changed = 0;
    for (int i = 0; i < count; ++i) {
        float darkness = static_cast<float>(Smoothing * drawn[i] + (1.0 - Smoothing) * previous[i]);
        darkness = std::clamp(darkness, 0.0f, 1.0f);
        changed |= darkness != previous[i];
        drawn[i] = darkness;
        previous[i] = darkness;
    }
    return changed == 0;
}

// The same for the bytes of colours: the sum of sixteen parts of a byte is a byte again.
void MixFive(const uint8_t* const (&in)[5], uint8_t* __restrict out, int count) {
    for (int i = 0; i < count; ++i)
        out[i] =
            static_cast<uint8_t>((in[0][i] + 4 * in[1][i] + 6 * in[2][i] + 4 * in[3][i] + in[4][i]) >> 4);
}

} // namespace

AmbientLight* AmbientLight::GetInstance() {
    static AmbientLight* instance = new AmbientLight();
    return instance;
}

AmbientLight::AmbientLight() {
    size_t cells = size_t{GridSize} * GridSize;
    Color opaqueBlack(0, 0, 0, 255);
    staticDarkness.assign(cells, 0.0f);
    frameDarkness.assign(cells, 0.0f);
    drawnDarkness.assign(cells, 0.0f);
    previousDarkness.assign(cells, 0.0f);
    staticColour.assign(cells, opaqueBlack);
    frameColour.assign(cells, opaqueBlack);
    drawnColour.assign(cells, opaqueBlack);
    previousColour.assign(cells, opaqueBlack);
    lastFrameDarkness.assign(ReadCells, 0.0f);
    nearest.assign(cells, {});
    blurDarkness.assign(cells, 0.0f);
    blurColour.assign(cells, {});
    shade.assign(size_t{DrawnColumns + 1} * (DrawnRows + 1), 0);
    tint.assign(size_t{DrawnColumns + 1} * (DrawnRows + 1), 0);
}

void AmbientLight::SetLevel(int value) {
    serverLevel = value;
    level = value;
    dirty = true;
}

void AmbientLight::SetSources(std::vector<StaticLight> value) {
    lights = std::move(value);
    dirty = true;
}

void AmbientLight::Update() {
    level = serverLevel;
    if (map) {
        map->UpdateLightSources();
        scaled = map->tileWidth != TileSize;
        if (map->GetLocalPlayer().GetFloor() > Map::GroundFloor)
            level = std::rand() % DeepLevelRange + DeepLevelBase;
    }
    // The colours of a frame are the static ones: they change only with a rebuild.
    const bool rebuilt = dirty;
    if (dirty) {
        Rebuild();
        dirty = false;
    }
    // Only the drawn window and the blur's reach around it are read this frame.
    for (int x = FirstCell; x <= ReadLastColumn; ++x) {
        size_t from = Index(x, FirstCell);
        std::copy_n(staticDarkness.begin() + static_cast<std::ptrdiff_t>(from), ReadRows,
                    frameDarkness.begin() + static_cast<std::ptrdiff_t>(from));
        std::copy_n(staticColour.begin() + static_cast<std::ptrdiff_t>(from), ReadRows,
                    frameColour.begin() + static_cast<std::ptrdiff_t>(from));
    }
    AddCreatureLights();
    // Compared every frame, so that each frame's darkness is kept for the next one.
    const bool sameDarkness = SameFrameDarkness();
    if (rebuilt || !sameDarkness || !settled) {
        Blur();
        settled = Smooth();
        FillCorners();
    }
    if (map)
        Draw(map->viewOffsetX, map->viewOffsetY);
}

bool AmbientLight::SameFrameDarkness() {
    bool same = true;
    float* last = lastFrameDarkness.data();
    for (int x = FirstCell; x <= ReadLastColumn; ++x, last += ReadRows) {
        const float* now = frameDarkness.data() + Index(x, FirstCell);
        if (same && std::equal(now, now + ReadRows, last))
            continue;
        same = false;
        std::copy_n(now, ReadRows, last);
    }
    return same;
}

void AmbientLight::Rebuild() {
    // The server's byte may say more than full darkness; it means full darkness, and spreads the
    // lights no wider than full darkness does.
    const int darkness = std::clamp(level, 0, 100);
    float a = static_cast<float>(darkness) / 100.0f;
    ForEachReadCell([&](size_t i) {
        staticDarkness[i] = a;
        staticColour[i] = Color();
        nearest[i].fill(a);
    });
    for (const StaticLight& light : lights) {
        if (light.level <= 0)
            continue;
        int64_t n = light.level;
        double range = double(RangeSpread) * double(n) * (double(darkness) / LevelSpread + 1.0);
        int64_t left = std::max<int64_t>(2 * int64_t{light.dx} - 2 * n - GridOffset, FirstCell);
        int64_t right = std::min<int64_t>(2 * int64_t{light.dx} + 2 * n + GridOffset - 1, ReadLastColumn);
        int64_t top = std::max<int64_t>(2 * int64_t{light.dy} - 2 * n - GridOffset, FirstCell);
        int64_t bottom = std::min<int64_t>(2 * int64_t{light.dy} + 2 * n + GridOffset - 1, ReadLastRow);
        int64_t centreX = int64_t{TileSize} * light.dx + CellSize;
        int64_t centreY = int64_t{TileSize} * light.dy + CellSize;
        for (int64_t x = left; x <= right; ++x) {
            for (int64_t y = top; y <= bottom; ++y) {
                size_t cell = Index(static_cast<int>(x), static_cast<int>(y));
                float f = static_cast<float>(Length(CellSize * x - centreX, CellSize * y - centreY) / range) + Brightest;
                std::array<float, 4>& four = nearest[cell];
                if (f < four[3]) {
                    four[3] = f;
                    std::sort(four.begin(), four.end());
                }
                float weight = 1.0f - 2.0f * f;
                if (weight <= 0.0f)
                    continue;
                Color& c = staticColour[cell];
                int sums[3] = {c.red + static_cast<int>(light.colour.red * weight),
                               c.green + static_cast<int>(light.colour.green * weight),
                               c.blue + static_cast<int>(light.colour.blue * weight)};
                int largest = std::max({sums[0], sums[1], sums[2]});
                if (largest > 255)
                    for (int& sum : sums)
                        sum = sum * 255 / largest;
                c = Color(Channel(sums[0]), Channel(sums[1]), Channel(sums[2]), 255);
            }
        }
    }
    ForEachReadCell([&](size_t i) {
        float s = 0.0f;
        for (float f : nearest[i])
            if (f < a)
                s += 1.0f - f;
        if (s > 0.0f)
            staticDarkness[i] = std::max(1.0f - s, Brightest);
    });
}

template <typename Visit>
void AmbientLight::ForEachReadCell(Visit visit) {
    for (int x = FirstCell; x <= ReadLastColumn; ++x)
        for (int y = FirstCell; y <= ReadLastRow; ++y)
            visit(Index(x, y));
}

void AmbientLight::LightUp(double centreX, double centreY, double reach) {
    if (!(reach > 0.0))
        return;
    // Only cells nearer than the reach can get lighter: the whole-number distance of any other is
    // at least the reach, its fraction at least 1, and no darkness is above 1.
    double margin = std::ceil(reach) + 1.0;
    int left = CellWithin(std::floor((centreX - margin) / CellUnits), FirstCell, LastColumn);
    int right = CellWithin(std::ceil((centreX + margin) / CellUnits), FirstCell, LastColumn);
    int top = CellWithin(std::floor((centreY - margin) / CellUnits), FirstCell, LastRow);
    int bottom = CellWithin(std::ceil((centreY + margin) / CellUnits), FirstCell, LastRow);
    // A whole-number centre (every creature's) takes the square root of the exact sum of squares:
    // its whole part is hypot's, at a fraction of the cost (checked for every difference up to
    // WholeCentreLimit plus the drawn cells' reach).
    bool whole = centreX == std::trunc(centreX) && centreY == std::trunc(centreY) &&
                 std::abs(centreX) < WholeCentreLimit && std::abs(centreY) < WholeCentreLimit;
    // Such a cell whose sum of squares reaches the reach rounded up, squared, lies at or past the
    // reach (the root of an exact small square is exact) and is passed over without root or
    // division.
    const double wholeReach = std::ceil(reach);
    const int64_t farSquares = whole && wholeReach < WholeCentreLimit
                                   ? static_cast<int64_t>(wholeReach) * static_cast<int64_t>(wholeReach)
                                   : INT64_MAX;
    // The whole distances nearer than the reach are few: their fractions of it are worked out
    // once for the light, and the roots of small sums of squares are looked up.
    std::array<float, WholeDistances> fractions;
    const int known = whole ? static_cast<int>(std::min(wholeReach, double(WholeDistances))) : 0;
    for (int d = 0; d < known; ++d)
        fractions[static_cast<size_t>(d)] = static_cast<float>(d / reach);
    const std::vector<uint8_t>& roots = Roots();
    for (int x = left; x <= right; ++x) {
        for (int y = top; y <= bottom; ++y) {
            float f = 0.0f;
            if (whole) {
                const int64_t dx = int64_t{CellUnits} * x - static_cast<int64_t>(centreX);
                const int64_t dy = int64_t{CellUnits} * y - static_cast<int64_t>(centreY);
                const int64_t squares = dx * dx + dy * dy;
                if (squares >= farSquares)
                    continue;
                const int root = squares < int64_t{WholeDistances} * WholeDistances
                                     ? roots[static_cast<size_t>(squares)]
                                     : static_cast<int>(Length(dx, dy));
                f = root < known ? fractions[static_cast<size_t>(root)] : static_cast<float>(root / reach);
            } else {
                f = static_cast<float>(
                    std::trunc(std::hypot(CellUnits * x - centreX, CellUnits * y - centreY)) / reach);
            }
            float& darkness = frameDarkness[Index(x, y)];
            if (f < darkness)
                darkness = std::max(f, BrightestMoving);
        }
    }
}

void AmbientLight::AddCreatureLights() {
    if (!map)
        return;
    LocalPlayer& player = map->GetLocalPlayer();
    int originX = player.GetOriginX();
    int originY = player.GetOriginY();
    int floor = player.GetFloor();
    map->ForEachCreature([&](const Creature& creature) {
        Position p = creature.GetPosition();
        if (p.z != floor || creature.lightReach < 1 || creature.lightReach > MaxCreatureReach)
            return;
        int dx = 0;
        int dy = 0;
        creature.GetWalkOffset(dx, dy, LightUnits);
        LightUp(double(LightUnits) * (int64_t{p.x} - originX) + dx + CellUnits,
                double(LightUnits) * (int64_t{p.y} - originY) + dy + CellUnits, double(LightUnits) * creature.lightReach);
    });
    if (!map->animations)
        return;
    auto now = static_cast<uint32_t>(KWindow::GetTicks());
    for (const AnimationRecord& r : map->animations->GetRecords()) {
        const ItemType* type = ItemTypes::GetInstance().Get(r.id);
        if (!type || !type->HasFlag(ItemFlag::GivesLight) || r.duration <= 0)
            continue;
        // A record not begun yet is not shown, so it gives no light; one past its end no more.
        if (r.Elapsed(now) < 0)
            continue;
        double e = double(std::min(r.Elapsed(now), r.duration));
        double part = e / r.duration;
        double centreX = double(LightUnits) * (int64_t{r.x} - originX) + CellUnits;
        double centreY = double(LightUnits) * (int64_t{r.y} - originY) + CellUnits;
        if (r.kind == AnimationRecord::Missile) {
            centreX += double(LightUnits) * (int64_t{r.targetX} - r.x) * part;
            centreY += double(LightUnits) * (int64_t{r.targetY} - r.y) * part;
        }
        LightUp(centreX, centreY, (1.0 - part) * AnimationReach);
    }
}

void AmbientLight::Blur() {
    // Along X into the working grids, over the drawn rows and the two below them that the
    // second pass reads; then along Y into the drawn grids. A column's cells follow each other in
    // the grids, so that each pass mixes five runs of cells side by side.
    const int blurRows = ReadLastRow - FirstCell + 1;
    for (int x = FirstCell; x <= LastColumn + 1; ++x) {
        const float* darkness[5];
        const uint8_t* colour[5];
        for (int k = 0; k < 5; ++k) {
            size_t from = Index(ClampCell(x + k - 2), FirstCell);
            darkness[k] = frameDarkness.data() + from;
            colour[k] = Bytes(frameColour.data() + from);
        }
        size_t to = Index(x, FirstCell);
        MixFive(darkness, blurDarkness.data() + to, blurRows, false);
        MixFive(colour, Bytes(blurColour.data() + to), 4 * blurRows);
    }
    // The rows above the first drawn one stand for it: the first two rows are mixed one by one.
    constexpr int Clamped = 2;
    for (int x = FirstCell; x <= LastColumn + 1; ++x) {
        for (int y = FirstCell; y < FirstCell + Clamped; ++y) {
            const float* darkness[5];
            const uint8_t* colour[5];
            for (int k = 0; k < 5; ++k) {
                size_t from = Index(x, ClampCell(y + k - 2));
                darkness[k] = blurDarkness.data() + from;
                colour[k] = Bytes(blurColour.data() + from);
            }
            MixFive(darkness, drawnDarkness.data() + Index(x, y), 1, true);
            MixFive(colour, Bytes(drawnColour.data() + Index(x, y)), 4);
        }
        const float* darkness[5];
        const uint8_t* colour[5];
        for (int k = 0; k < 5; ++k) {
            size_t from = Index(x, FirstCell + Clamped + k - 2);
            darkness[k] = blurDarkness.data() + from;
            colour[k] = Bytes(blurColour.data() + from);
        }
        const int rows = LastRow + 1 - (FirstCell + Clamped) + 1;
        size_t to = Index(x, FirstCell + Clamped);
        MixFive(darkness, drawnDarkness.data() + to, rows, true);
        MixFive(colour, Bytes(drawnColour.data() + to), 4 * rows);
    }
}

bool AmbientLight::Smooth() {
    bool unchanged = smoothingStarted;
    if (!smoothingStarted) {
        previousDarkness = drawnDarkness;
        previousColour = drawnColour;
        smoothingStarted = true;
    }
    // A channel's mix of this frame and the last, looked up: worked out once for every pair.
    static const std::vector<uint8_t> mixes = [] {
        std::vector<uint8_t> table(256 * 256);
        for (int drawn = 0; drawn < 256; ++drawn)
            for (int previous = 0; previous < 256; ++previous)
                table[static_cast<size_t>(drawn * 256 + previous)] =
                    Channel(static_cast<int>(Smoothing * drawn + (1.0 - Smoothing) * previous + 0.5));
        return table;
    }();
    auto mix = [](uint8_t drawn, uint8_t previous) { return mixes[size_t{drawn} * 256 + previous]; };
    constexpr int Rows = LastRow + 1 - FirstCell + 1;
    for (int x = FirstCell; x <= LastColumn + 1; ++x) {
        const size_t from = Index(x, FirstCell);
        bool same = SmoothRun(drawnDarkness.data() + from, previousDarkness.data() + from, Rows);
        for (size_t cell = from; cell < from + Rows; ++cell) {
            Color was = previousColour[cell];
            Color now = drawnColour[cell];
            Color colour;
            colour.red = mix(now.red, was.red);
            colour.green = mix(now.green, was.green);
            colour.blue = mix(now.blue, was.blue);
            colour.alpha = 255;
            same &= colour.Value() == was.Value();
            drawnColour[cell] = previousColour[cell] = colour;
        }
        unchanged = unchanged && same;
    }
    return unchanged;
}

void AmbientLight::FillCorners() {
    size_t corner = 0;
    for (int y = FirstCell; y <= LastRow + 1; ++y) {
        for (int x = FirstCell; x <= LastColumn + 1; ++x, ++corner) {
            size_t cell = Index(x, y);
            int alpha = std::clamp(static_cast<int>(255.0f * drawnDarkness[cell]), 0, 255);
            shade[corner] = static_cast<uint32_t>(alpha) << 24;
            Color c = drawnColour[cell];
            int keep = 255 - alpha;
            tint[corner] = Color(c.red * keep / 255, c.green * keep / 255, c.blue * keep / 255, 255).Value();
        }
    }
}

void AmbientLight::Draw(int offsetX, int offsetY) {
    KGraphics* graphics = map && map->window ? map->window->GetGraphics() : nullptr;
    if (!graphics)
        return;
    int left = CellSize * FirstCell - offsetX;
    int top = CellSize * FirstCell - offsetY;
    // The visible columns of the map view; scaled, the map is drawn from the capture's corner.
    int viewLeft = TileSize * (Map::ViewColumns - map->GetVisibleWidth()) / 2;
    int viewTop = 0;
    if (!scaled) {
        left += map->viewX;
        top += map->viewY;
        viewLeft += map->viewX;
        viewTop += map->viewY;
    }
    // The grids reach beyond the map view, where the frame around the map covers them.
    graphics->SetClip(float(viewLeft), float(viewTop), float(viewLeft + TileSize * map->GetVisibleWidth()),
                      float(viewTop + TileSize * Map::ViewRows));
    graphics->FillLight(shade.data(), tint.data(), DrawnColumns + 1, DrawnRows + 1, float(left), float(top),
                        float(CellSize));
    graphics->ResetClip();
}
