// The ambient light:
//   the static grids from the level and the lights on squares (rebuilt only when they change)
//   each frame: creature and animation lights, a binomial blur, smoothing over time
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

// Whole-number length of a vector, in 64 bits so that far lights do not overflow.
double Length(int64_t dx, int64_t dy) {
    return std::trunc(std::sqrt(double(dx) * double(dx) + double(dy) * double(dy)));
}

// The cell a coordinate in cells falls on, kept within first..last; far and huge values too.
int CellWithin(double cell, int first, int last) {
    return static_cast<int>(std::clamp(cell, double(first), double(last)));
}

uint8_t Channel(int value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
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
    if (dirty) {
        Rebuild();
        dirty = false;
    }
    // Only the drawn window and the blur's reach around it are read this frame.
    for (int x = FirstCell; x <= ReadLastColumn; ++x) {
        size_t from = Index(x, FirstCell);
        size_t count = static_cast<size_t>(ReadLastRow - FirstCell + 1);
        std::copy_n(staticDarkness.begin() + static_cast<std::ptrdiff_t>(from), count,
                    frameDarkness.begin() + static_cast<std::ptrdiff_t>(from));
        std::copy_n(staticColour.begin() + static_cast<std::ptrdiff_t>(from), count,
                    frameColour.begin() + static_cast<std::ptrdiff_t>(from));
    }
    AddCreatureLights();
    Blur();
    Smooth();
    if (map)
        Draw(map->viewOffsetX, map->viewOffsetY);
}

void AmbientLight::Rebuild() {
    // The server's byte may say more than full darkness; it means full darkness.
    float a = static_cast<float>(std::clamp(level, 0, 100)) / 100.0f;
    ForEachReadCell([&](size_t i) {
        staticDarkness[i] = a;
        staticColour[i] = Color();
        nearest[i].fill(a);
    });
    for (const StaticLight& light : lights) {
        if (light.level <= 0)
            continue;
        int64_t n = light.level;
        double range = double(RangeSpread) * double(n) * (double(level) / LevelSpread + 1.0);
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
    for (int x = left; x <= right; ++x) {
        for (int y = top; y <= bottom; ++y) {
            double d = 0.0;
            if (whole) {
                const int64_t dx = int64_t{CellUnits} * x - static_cast<int64_t>(centreX);
                const int64_t dy = int64_t{CellUnits} * y - static_cast<int64_t>(centreY);
                if (dx * dx + dy * dy >= farSquares)
                    continue;
                d = Length(dx, dy);
            } else {
                d = std::trunc(std::hypot(CellUnits * x - centreX, CellUnits * y - centreY));
            }
            float f = static_cast<float>(d / reach);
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
    int64_t now = static_cast<uint32_t>(KWindow::GetTicks());
    for (const AnimationRecord& r : map->animations->GetRecords()) {
        const ItemType* type = ItemTypes::GetInstance().Get(r.id);
        if (!type || !type->HasFlag(ItemFlag::GivesLight) || r.duration <= 0)
            continue;
        // A record not begun yet shines as at its start; one past its end no more.
        double e = double(std::clamp<int64_t>(now - r.start, 0, r.duration));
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
    // the grids, so the first pass reads five columns side by side.
    const int blurRows = ReadLastRow - FirstCell + 1;
    for (int x = FirstCell; x <= LastColumn + 1; ++x) {
        const float* darkness[5];
        const Color* colour[5];
        for (int k = 0; k < 5; ++k) {
            size_t from = Index(ClampCell(x + k - 2), FirstCell);
            darkness[k] = frameDarkness.data() + from;
            colour[k] = frameColour.data() + from;
        }
        float* toDarkness = blurDarkness.data() + Index(x, FirstCell);
        std::array<int, 3>* toColour = blurColour.data() + Index(x, FirstCell);
        for (int y = 0; y < blurRows; ++y) {
            float sum = 0.0f;
            int red = 0, green = 0, blue = 0;
            for (int k = 0; k < 5; ++k) {
                sum += darkness[k][y] * Binomial[k];
                red += colour[k][y].red * Binomial[k];
                green += colour[k][y].green * Binomial[k];
                blue += colour[k][y].blue * Binomial[k];
            }
            toDarkness[y] = sum / 16.0f;
            toColour[y] = {red >> 4, green >> 4, blue >> 4};
        }
    }
    for (int x = FirstCell; x <= LastColumn + 1; ++x) {
        for (int y = FirstCell; y <= LastRow + 1; ++y) {
            float darkness = 0.0f;
            int colour[3] = {0, 0, 0};
            for (int k = -2; k <= 2; ++k) {
                size_t from = Index(x, ClampCell(y + k));
                darkness += blurDarkness[from] * Binomial[k + 2];
                for (int c = 0; c < 3; ++c)
                    colour[c] += blurColour[from][static_cast<size_t>(c)] * Binomial[k + 2];
            }
            size_t cell = Index(x, y);
            drawnDarkness[cell] = std::clamp(darkness / 16.0f, 0.0f, 1.0f);
            drawnColour[cell] = Color(std::min(colour[0] >> 4, 255), std::min(colour[1] >> 4, 255),
                                      std::min(colour[2] >> 4, 255), 255);
        }
    }
}

void AmbientLight::Smooth() {
    if (!smoothingStarted) {
        previousDarkness = drawnDarkness;
        previousColour = drawnColour;
        smoothingStarted = true;
    }
    auto mix = [](uint8_t drawn, uint8_t previous) {
        return Channel(static_cast<int>(Smoothing * drawn + (1.0 - Smoothing) * previous + 0.5));
    };
    for (int x = FirstCell; x <= LastColumn + 1; ++x) {
        for (int y = FirstCell; y <= LastRow + 1; ++y) {
            size_t cell = Index(x, y);
            float darkness = static_cast<float>(Smoothing * drawnDarkness[cell] + (1.0 - Smoothing) * previousDarkness[cell]);
            darkness = std::clamp(darkness, 0.0f, 1.0f);
            Color was = previousColour[cell];
            Color now = drawnColour[cell];
            Color colour(mix(now.red, was.red), mix(now.green, was.green), mix(now.blue, was.blue), 255);
            drawnDarkness[cell] = previousDarkness[cell] = darkness;
            drawnColour[cell] = previousColour[cell] = colour;
        }
    }
}

void AmbientLight::Draw(int offsetX, int offsetY) {
    KGraphics* graphics = map && map->window ? map->window->GetGraphics() : nullptr;
    if (!graphics)
        return;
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
