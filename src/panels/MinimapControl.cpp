// The map control:
//  drawing      areas, floor changes, the player, the hovered square, markers, clusters, people,
//               labels, party members and the hovered square's coordinates
//  input        walking by click, dragging, the wheel, the marker menu
//  editor       the marker editor window
#include "panels/MinimapControl.h"

#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/Texture.h"
#include "engine/Color.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUILine.h"
#include "gui/GUILinearLayout.h"
#include "gui/GUIMenu.h"
#include "gui/GUIText.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/IconPicker.h"
#include "stores/LibraryStore.h"
#include "world/Creature.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <list>
#include <optional>

namespace {

constexpr uint32_t Black = 0xff000000;
constexpr uint32_t White = 0xffffffff;
constexpr uint32_t HoverFill = 0x64ffffff;
constexpr uint32_t PanelFill = 0x1e000000;
constexpr uint32_t LabelEdge = 0xb4000000;
constexpr uint32_t LabelFill = 0x78000000;
// A marker's alpha drops this much per floor between it and the floor shown.
constexpr int AlphaPerFloor = 33;
// A cluster's alpha is this much per floor of the four it stays visible over.
constexpr int ClusterAlphaPerFloor = 50;
constexpr int ClusterFloors = 4;
// Markers farther than this from a right-clicked square are not offered for editing.
constexpr int MenuMarkerReach = 3;
constexpr int MenuWidth = 150;
constexpr int MenuRowHeight = 20;
constexpr int MenuPadding = 6;
constexpr int CursorNormal = 1;
constexpr int CursorGrab = 2;
// Access levels above this may teleport.
constexpr int TeleportAccess = 2;
// Half of MarkerHover, so the hover square is centred on the marker's point.
constexpr int MarkerOffset = 9;
constexpr int MarkerHover = 18;
constexpr int WideSprite = 32;
constexpr int FloorChangeShift = 3;
constexpr int CreatureHover = 48;
constexpr int CreatureOffset = 16;
constexpr int PersonIconHover = 16;
// Party members on another floor than the one shown are drawn this opaque.
constexpr int OtherFloorMemberAlpha = 155;
// Up to this zoom people are icons; closer, their outfits.
constexpr float PersonIconZoom = 2.0f;
// Labels show only farther out than this.
constexpr float LabelZoom = 1.75f;
constexpr int LabelPadding = 5;
constexpr int LabelHeight = 18;
constexpr int LabelMouseReach = 10;
constexpr int LabelMouseBelow = 28;
constexpr int ButtonSize = 18;
constexpr int ButtonRowRight = 4;
constexpr int ButtonRowBottom = 22;
constexpr int ButtonGap = 4;
constexpr int CoordinatesRight = 4;
constexpr int CoordinatesBottom = 16;
constexpr int Horizontal = 0;

// People: flag bit, the icon it picks (in this order) and the tooltip line it adds.
constexpr int PersonIcons[][2] = {{0x02, 14328}, {0x20, 14450}, {0x01, 14264}, {0x40, 14269}};
constexpr int PlainPersonIcon = 10055;
struct PersonLine {
    int bit;
    const char* text;
};
constexpr PersonLine PersonLines[] = {{0x01, "Shop"},  {0x02, "Bank"},   {0x10, "Market"},
                                      {0x08, "House"}, {0x20, "Temple"}, {0x40, "Boat"}};

// The editor window.
constexpr int EditorWidth = 380;
constexpr int EditorHeight = 440;
constexpr int EditorLeftOfCentre = 135;
constexpr int EditorAboveCentre = 130;

// The clamp matters for markers many floors away: eight floors give 255 - 264 = -9, which becomes
// 0 instead of wrapping to a nearly opaque byte.
uint32_t WhiteWithAlpha(int alpha) {
    return (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | 0x00ffffff;
}

// The % operator keeps the sign of the dividend, so a view that starts left of square 0 needs the
// correction: -5 with divisor 16 gives -5, then 11.
int PositiveModulo(int value, int divisor) {
    return ((value % divisor) + divisor) % divisor;
}

// Floors are numbered downward, so a smaller z lies higher: centre 7 and marker 5 give "Level +2",
// centre 7 and marker 9 give "Level -2". Callers ask only when the floors differ, so a zero
// difference does not arise.
std::string LevelLine(int centreZ, int markerZ) {
    return "Level " + std::string(centreZ - markerZ >= 1 ? "+" : "-") + std::to_string(std::abs(centreZ - markerZ));
}

// The click coordinates are dropped, so actions need no parameters. The button comes back without
// a parent and the caller has to add it to one.
GUIButton* IconButton(int icon, std::function<void()> action) {
    auto* button = new GUIButton;
    button->SetIcon(icon);
    button->SetSize(ButtonSize, ButtonSize);
    button->onClick = [action = std::move(action)](int, int) { action(); };
    return button;
}

// Where the marker an editor was opened for at `opened` now is: there still, else the first
// marker like it; none once it is gone.
std::optional<size_t> PlaceOfMarker(const std::vector<MinimapMarker>& markers, const MinimapMarker& marker,
                                    size_t opened) {
    // The old place is tried first so that, among identical markers, the one the editor was opened
    // for wins. If it was opened at 4 and the marker at 1 has since been removed, the place no
    // longer matches and the search finds it at 3.
    if (opened < markers.size() && markers[opened] == marker)
        return opened;
    auto found = std::find(markers.begin(), markers.end(), marker);
    return found != markers.end() ? std::optional<size_t>(static_cast<size_t>(found - markers.begin()))
                                  : std::nullopt;
}

} // namespace

// The picker shows whatever this list holds, in a hand-set order rather than by id, so it must not
// be searched as a sorted list. It is built on the first call and the reference stays valid
// afterwards.
const std::vector<int>& MinimapControl::MarkerIcons() {
    static const std::vector<int> icons = {
        14258, 14253, 14254, 14255, 14256, 14257, 14259, 14260, 14421, 14274, 14446, 14261, 14262, 14415, 14460,
        14459, 14419, 14462, 14263, 14264, 14265, 14327, 14328, 14338, 14324, 14325, 14427, 14313, 14314, 14315,
        14281, 14326, 14279, 14280, 14379, 14380, 14381, 14382, 14383, 14384, 14386, 14387, 14385, 14392, 14341,
        14287, 14450, 14268, 14276, 14266, 14269, 14270, 14272, 14273, 14418, 14347, 14346, 14340, 14443, 14444,
        14426, 14337, 14304, 14316, 14317, 14318, 14319, 14320, 14321, 14322, 14323, 14452, 14445, 14344, 14343,
        14342, 14335, 14332, 14333, 14334, 14336, 14301, 14302, 14303, 14430, 14431, 14434, 14432, 14433, 14422,
        14423, 14310, 14311, 14286, 13711, 14391, 14312, 14424, 14412, 14413, 14458, 14455, 14456, 14439, 14440,
        14290, 14289, 14288, 14299, 14298, 14297, 14293, 14292, 14291, 14296, 14295, 14294, 14401, 14402, 14403,
        14405, 14406, 14407, 14408, 14409, 14435, 14436, 14437, 14438, 12443, 13010, 12470, 12469, 8481,  12483,
        12485, 12486, 12953, 6610,  10907, 9292,  2377,  1535,  1104,  1668,  1115,  1842,  6609,  5765,  5766,
        5767,  5768,  5769,  5770,  5771,  9947,  9948,  9946,  10055, 10908};
    return icons;
}

MinimapControl::MinimapControl(MinimapStore& store, LibraryStore& library) : store(store), library(library) {}

MinimapControl::~MinimapControl() {
    *alive = false;
    // Menu and editor callbacks hold the alive flag too and can outlive the control, so it is
    // cleared before anything else. The hover areas are registered in the GUI under this control's
    // serial and would otherwise stay there.
    RemoveTooltips();
}

void MinimapControl::RemoveTooltips() {
    if (KGUI* gui = window ? window->GetGUI() : nullptr)
        gui->RemoveTooltipAreas(serial);
}

// The step doubles the zoom and stops exactly at the limit. A zoom that was cut short by the limit
// is not restored by ZoomOut, which halves the limit itself.
void MinimapControl::ZoomIn() {
    if (zoom < MaxZoom)
        zoom = std::min(zoom * 2, MaxZoom);
}

void MinimapControl::ZoomOut() {
    if (zoom > MinZoom)
        zoom = std::max(zoom / 2, MinZoom);
}

// Going down raises z, and the view stops at DeepestFloor. Only the view moves: the player's floor
// is kept separately in player.
void MinimapControl::FloorDown() {
    if (centre.z < DeepestFloor)
        ++centre.z;
}

void MinimapControl::FloorUp() {
    if (centre.z > 0)
        --centre.z;
}

// The row is built once, on the first value other than NoButtons. That first value decides which
// buttons exist, since later values do not rebuild the row.
void MinimapControl::SetMarkerLayer(int value) {
    buttonSet = value;
    if (buttonSet != NoButtons && !buttonRow)
        CreateControls();
}

void MinimapControl::CreateControls() {
    buttonRow = new GUILinearLayout(Horizontal);
    if (buttonSet == AllButtons) {
        buttonRow->AddChild(IconButton(FloorDownButtonIcon, [this] { FloorDown(); }), true);
        GUIButton* up = IconButton(FloorUpButtonIcon, [this] { FloorUp(); });
        up->SetMargin(0, ButtonGap, 0, 0);
        buttonRow->AddChild(up, true);
        buttonRow->AddChild(IconButton(ZoomOutButtonIcon, [this] { ZoomOut(); }), true);
        buttonRow->AddChild(IconButton(ZoomInButtonIcon, [this] { ZoomIn(); }), true);
    }
    // The whole position is copied, so the click also brings the view back to the player's floor.
    centreButton = IconButton(CentreButtonIcon, [this] { centre = player; });
    centreButton->SetMargin(0, 0, 0, ButtonGap);
    buttonRow->AddChild(centreButton, true);
    AddChild(buttonRow, true);
}

void MinimapControl::Layout() {
    if (hooks.playerPosition) {
        Position now = hooks.playerPosition();
        // The centre follows only when the player's position changes. A dragged view or another
        // floor therefore stays in place while the player stands still, and snaps back on the next
        // step if followPlayer is set.
        if (!(now == player)) {
            player = now;
            if (followPlayer)
                centre = player;
        }
    }
    if (buttonRow) {
        // The lone centre button has nothing to do while the view is already on the player, floor
        // included, so it is hidden then.
        if (buttonSet == CentreButton)
            buttonRow->SetFlag(GUIControlFlag::Hidden, centre == player);
        // Five buttons and two gaps make 5 * 18 + 2 * 4 = 98 pixels, the centre button alone with
        // its gap 22. The terms must match the margins set in CreateControls.
        int rowWidth = buttonSet == AllButtons ? 5 * ButtonSize + 2 * ButtonGap : ButtonSize + ButtonGap;
        buttonRow->SetRect(x + width - rowWidth - ButtonRowRight, y + height - ButtonRowBottom, rowWidth, ButtonSize);
    }
    GUIControl::Layout();
}

// The square at the top left corner of the view. With a width of 200, zoom 2 and centre 1000, half
// the width covers 50 squares, so left is 950. The offset is cut to whole squares, and DrawArea's
// caller and SquareOnScreen must use the same origin to line up.
MinimapControl::Origin MinimapControl::ViewOrigin() const {
    return {centre.x - static_cast<int>(static_cast<float>(width / 2) / zoom),
            centre.y - static_cast<int>(static_cast<float>(height / 2) / zoom)};
}

// Scales the distance from the origin: square 1010 with origin 1000, zoom 2 and left edge 50 lands
// on 70. The outputs are written even when the result is false, which DrawPartyMembers relies on.
// The left edge shifts both the result and the horizontal bounds, and points exactly on an edge
// count as inside.
bool MinimapControl::SquareOnScreen(int squareX, int squareY, Origin origin, int leftEdge, int& sx, int& sy) const {
    sx = static_cast<int>(static_cast<float>(squareX) * zoom + static_cast<float>(leftEdge) -
                          static_cast<float>(origin.left) * zoom);
    sy = static_cast<int>(static_cast<float>(squareY) * zoom + static_cast<float>(y) -
                          static_cast<float>(origin.top) * zoom);
    return sx >= leftEdge && sx <= leftEdge + width && sy >= y && sy <= y + height;
}

void MinimapControl::Draw() {
    KGUI* gui = window ? window->GetGUI() : nullptr;
    KGraphics* graphics = GetGraphics();
    if (!gui || !graphics)
        return;
    // Hover areas are rebuilt from nothing on each draw and numbered from 0 as they are added.
    // Without the removal, areas of markers that have moved or gone would remain.
    gui->RemoveTooltipAreas(serial);
    int tooltipNumber = 0;
    graphics->FillRect(Black, x, y, width, height);
    graphics->SetClip(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width),
                      static_cast<float>(y + height));
    graphics->SetFiltering(true);

    Origin origin = ViewOrigin();
    // At a very small zoom the product can truncate to 0, and the loops below would then never
    // advance.
    int step = std::max(static_cast<int>(zoom * MinimapArea::Size), 1);
    // Starts at or left of the view's edge so that an area cut by the edge is still drawn. With
    // areas of 100 squares and an origin of 250, the first column starts 50 squares to the left,
    // and the clip hides the surplus.
    for (float cx = static_cast<float>(-PositiveModulo(origin.left, MinimapArea::Size)) * zoom; cx < width; cx += step) {
        for (float cy = static_cast<float>(-PositiveModulo(origin.top, MinimapArea::Size)) * zoom; cy < height;
             cy += step) {
            // Converts the pixel offset back to a square. Negative squares lie off the map, and
            // they are skipped before the division, which would round them toward area 0.
            int tx = static_cast<int>(cx / zoom) + origin.left;
            int ty = origin.top + static_cast<int>(cy / zoom);
            if (tx < 0 || ty < 0)
                continue;
            DrawArea(tx / MinimapArea::Size, ty / MinimapArea::Size, cx, cy, origin, tooltipNumber);
        }
    }
    // DrawArea collects the areas the store did not have, so one request covers the whole view.
    // The list is emptied afterwards, and areas still absent on the next draw are asked for again.
    if (!missing.empty()) {
        store.RequestAreas(missing);
        missing.clear();
    }

    float px = static_cast<float>(x + width / 2) + static_cast<float>(player.x - centre.x) * zoom;
    float py = static_cast<float>(y + height / 2) + static_cast<float>(player.y - centre.y) * zoom;
    // A 6 by 2 bar and a 2 by 6 bar, both centred on px + 2, py - 1, form the player's cross. It
    // is drawn whichever floor is shown.
    graphics->FillRect(White, static_cast<int>(px) - 1, static_cast<int>(py - 2), 6, 2);
    graphics->FillRect(White, static_cast<int>(px + 2) - 1, static_cast<int>(py - 4), 2, 6);

    if (hoverValid) {
        // The box grows with the zoom but never falls below 6 pixels, so the hovered square stays
        // visible when zoomed far out.
        int side = static_cast<int>(std::max(zoom, 6.0f));
        int hx = static_cast<int>(static_cast<float>(x + width / 2) + static_cast<float>(hover.x - centre.x) * zoom - 2);
        int hy = static_cast<int>(static_cast<float>(y + height / 2) + static_cast<float>(hover.y - centre.y) * zoom - 2) -
                 static_cast<int>(zoom * 0.5f) + 1;
        graphics->DrawBevelBox(hx, hy, side, side, White, White, HoverFill);
    }
    // People mode replaces both kinds of markers, while clusters mode adds to them. Later layers
    // cover earlier ones, so the order of these blocks is also the stacking order.
    if (mode != PeopleMode) {
        for (const MinimapMarker& marker : store.GetMarkers())
            DrawMarker(marker, origin, x, tooltipNumber);
        for (const QuestMarker& quest : store.questMarkers)
            DrawMarker(ToMinimapMarker(quest), origin, x, tooltipNumber);
    }
    if (mode == ClustersMode)
        for (const MinimapCluster& cluster : store.clusters)
            DrawCluster(cluster, origin, tooltipNumber);
    if (mode == PeopleMode)
        for (const PersonInfo& person : library.GetPeople())
            DrawPerson(person, origin, tooltipNumber);
    if (labels && centre.z == GroundFloor && zoom < LabelZoom)
        DrawLabels(origin);
    DrawPartyMembers(origin, tooltipNumber);
    graphics->SetFiltering(false);
    graphics->ResetClip();
    // Runs after the clip and filtering are reset, so the text lies over all the map layers.
    DrawCoordinates();
}

void MinimapControl::DrawArea(int ax, int ay, float sx, float sy, Origin origin, int& tooltipNumber) {
    MinimapArea* area = store.GetArea(ax, ay, centre.z);
    // Only an area the store lacks is queued for a request. One that exists but has no texture yet
    // is just skipped for this draw.
    if (!area) {
        missing.push_back({ax, ay, centre.z});
        return;
    }
    GraphicsEngine* engine = window->GetGraphicsEngine();
    Texture* texture = engine ? area->GetTexture(*engine) : nullptr;
    if (!texture)
        return;
    KGraphics* graphics = GetGraphics();
    int alpha = area->GetFadeAlpha();
    // The tint is set only while the area is still fading, and it goes back to White below so that
    // sprites drawn later are not faded as well.
    if (alpha < 255)
        graphics->SetColor(WhiteWithAlpha(alpha));
    int side = static_cast<int>(zoom * MinimapArea::Size);
    graphics->DrawSprite(texture, x + static_cast<int>(sx), y + static_cast<int>(sy), side, side);
    graphics->SetColor(White);

    // Floor changes are worth marking only below or above ground and close enough to point at.
    if (centre.z == GroundFloor || zoom < 1)
        return;
    for (int cx = 0; cx < MinimapArea::Size; ++cx) {
        for (int cy = 0; cy < MinimapArea::Size; ++cy) {
            const MinimapCell& cell = area->At(cx, cy);
            if (cell.kind != MinimapKind::GoalOnly)
                continue;
            bool up = cell.further & MinimapCell::FloorUpFlag;
            // The marker sits one square right of its cell and is drawn against an edge 3 pixels
            // further left, so at zoom 4 the net shift is 1 pixel to the right. It is a temporary
            // built for each draw and never enters the store.
            MinimapMarker change{ax * MinimapArea::Size + cx + 1,
                                 ay * MinimapArea::Size + cy,
                                 centre.z,
                                 up ? FloorUpIcon : FloorDownIcon,
                                 0,
                                 up ? "Level Up" : "Level Down",
                                 {}};
            // These arrows pass through the same marker filter as stored markers, so a filter that
            // rejects them hides the floor changes too.
            DrawMarker(change, origin, x - FloorChangeShift, tooltipNumber);
        }
    }
}

void MinimapControl::DrawMarker(const MinimapMarker& marker, Origin origin, int leftEdge, int& tooltipNumber) {
    // A marker at 0, 0, 0 is a group's name rather than a place, and label markers are drawn by
    // DrawLabels instead.
    if ((marker.x == 0 && marker.y == 0 && marker.z == 0) || marker.icon == LabelIcon)
        return;
    if (markerFilter && !markerFilter(marker))
        return;
    // From the ground floor, markers of all floors can show, while any other floor shows just its
    // own.
    if (marker.z != centre.z && centre.z != GroundFloor)
        return;
    // Two floors away gives 255 - 66 = 189. From eight floors on the value is negative, which
    // draws fully transparent and gets no hover area below.
    int alpha = 255 - std::abs(centre.z - marker.z) * AlphaPerFloor;
    int sx = 0, sy = 0;
    if (!SquareOnScreen(marker.x, marker.y, origin, leftEdge, sx, sy))
        return;
    SpriteStore* sprites = window->GetSpriteStore();
    if (Texture* icon = sprites ? sprites->GetTexture(static_cast<unsigned>(marker.icon)) : nullptr) {
        // An icon up to 32 pixels wide moves 9 up and left. A wider one also moves by half its
        // width, so 64 pixels gives 32 + 9 = 41.
        int offset = icon->width > WideSprite ? icon->width / 2 + MarkerOffset : MarkerOffset;
        KGraphics* graphics = GetGraphics();
        graphics->SetColor(WhiteWithAlpha(alpha));
        graphics->DrawSprite(icon, sx - offset, sy - offset);
        graphics->SetColor(White);
    }
    if (marker.text.empty() || alpha <= 0)
        return;
    std::list<std::string> lines{marker.text};
    if (!marker.text2.empty())
        lines.push_back(marker.text2);
    if (marker.z != centre.z)
        lines.push_back(LevelLine(centre.z, marker.z));
    // The number identifies the area within this control's serial, so it has to go up after each
    // use or the next area would share it.
    window->GetGUI()->SetTooltipArea(serial, tooltipNumber++, static_cast<float>(sx - MarkerOffset),
                                     static_cast<float>(sy - MarkerOffset), MarkerHover, MarkerHover, lines);
}

// A cluster shows on its own floor, or on the ground floor while the map is filtered to clusters.
void MinimapControl::DrawCluster(const MinimapCluster& cluster, Origin origin, int& tooltipNumber) {
    int z = cluster.z;
    if (z != centre.z && !(centre.z == GroundFloor && clusterFilter))
        return;
    if (clusterFilter && !clusterFilter(cluster))
        return;
    int sx = 0, sy = 0;
    if (!SquareOnScreen(cluster.x, cluster.y, origin, x, sx, sy))
        return;
    // The look comes from the library by name, so a cluster whose monster is not found there is
    // neither drawn nor given a hover area.
    const MonsterInfo* monster = library.FindByName(cluster.name);
    if (!monster)
        return;
    // One floor away gives (4 - 1) * 50 = 150 and three floors 50. From four floors on the result
    // is 0 or less, which WhiteWithAlpha turns into fully transparent.
    int alpha = z == centre.z ? 255 : (ClusterFloors - std::abs(centre.z - z)) * ClusterAlphaPerFloor;
    // The tooltip number also chooses the creature drawer, so it is passed here before it is
    // raised for the hover area.
    DrawCreature(monster->look, sx, sy, tooltipNumber, alpha);
    if (cluster.name.empty())
        return;
    std::list<std::string> lines{cluster.name + " (" + std::to_string(cluster.value) + ")"};
    if (z != centre.z)
        lines.push_back(LevelLine(centre.z, z));
    window->GetGUI()->SetTooltipArea(serial, tooltipNumber++, static_cast<float>(sx - MarkerOffset),
                                     static_cast<float>(sy - MarkerOffset), CreatureHover, CreatureHover, lines);
}

void MinimapControl::DrawPerson(const PersonInfo& person, Origin origin, int& tooltipNumber) {
    if (person.floor != centre.z || (personFilter && !personFilter(person)))
        return;
    int sx = 0, sy = 0;
    if (!SquareOnScreen(person.x, person.y, origin, x, sx, sy))
        return;
    int hoverX = sx, hoverY = sy, hoverSize = PersonIconHover;
    if (zoom <= PersonIconZoom) {
        int icon = PlainPersonIcon;
        // The first matching bit in table order wins: flags 0x21 pick 14450, because 0x20 stands
        // before 0x01. The tooltip below lists a line for each matching bit instead, so the same
        // person reads "Shop" and "Temple".
        for (const auto& [bit, sprite] : PersonIcons)
            if (person.flags & bit) {
                icon = sprite;
                break;
            }
        SpriteStore* sprites = window->GetSpriteStore();
        if (Texture* texture = sprites ? sprites->GetTexture(static_cast<unsigned>(icon)) : nullptr)
            GetGraphics()->DrawSprite(texture, sx, sy);
    } else {
        // The outfit and its 48 pixel hover square both start 16 pixels up and left of the point,
        // whereas the icon above starts at the point itself.
        hoverX = sx - CreatureOffset;
        hoverY = sy - CreatureOffset;
        hoverSize = CreatureHover;
        DrawCreature(person.look, hoverX, hoverY, tooltipNumber, 255);
    }
    std::list<std::string> lines{person.name};
    for (const PersonLine& line : PersonLines)
        if (person.flags & line.bit)
            lines.push_back(line.text);
    window->GetGUI()->SetTooltipArea(serial, tooltipNumber++, static_cast<float>(hoverX), static_cast<float>(hoverY),
                                     static_cast<float>(hoverSize), static_cast<float>(hoverSize), lines);
}

// Places labels with the same formula as SquareOnScreen but without its bounds check, so a label
// whose point is just outside the view still shows the part that reaches in. The clip set by Draw
// cuts off the rest.
void MinimapControl::DrawLabels(Origin origin) {
    KFont* font = window->GetDefaultFont();
    KGraphics* graphics = GetGraphics();
    if (!font)
        return;
    Color white{255, 255, 255, 255};
    for (const QuestMarker& quest : store.questMarkers) {
        // One at 0, 0, 0 names a group of markers and is never drawn.
        if (quest.valueA != LabelIcon || (quest.x == 0 && quest.y == 0 && quest.z == 0))
            continue;
        int sx = static_cast<int>(static_cast<float>(quest.x) * zoom + static_cast<float>(x) -
                                  static_cast<float>(origin.left) * zoom);
        int sy = static_cast<int>(static_cast<float>(quest.y) * zoom + static_cast<float>(y) -
                                  static_cast<float>(origin.top) * zoom);
        int textWidth = font->TextWidth(quest.firstText) + LabelPadding;
        // Centres the box on the point moved left by the marker offset: a text 55 wide makes a box
        // of 60, which starts at sx - 9 - 30.
        int lx = sx - MarkerOffset - textWidth / 2;
        // The zone reaches 10 pixels past the box on each side. Below, 28 is the label height of
        // 18 plus 10. A label inside it is left out for this draw, which uncovers the map under
        // the mouse.
        bool mouseNear = mouseX >= lx - LabelMouseReach && mouseX <= lx + textWidth + LabelMouseReach &&
                         mouseY >= sy - LabelMouseReach && mouseY <= sy + LabelMouseBelow;
        if (mouseNear)
            continue;
        graphics->DrawBevelBox(lx, sy, textWidth, LabelHeight, LabelEdge, LabelEdge, LabelFill);
        graphics->DrawText(quest.firstText, lx + 2, sy + 2, &white, true, font);
    }
}

// Members off the control are left out: their hover square would lie over whatever is beside it.
void MinimapControl::DrawPartyMembers(Origin origin, int& tooltipNumber) {
    const std::vector<PartyMember>* members = hooks.partyMembers ? hooks.partyMembers() : nullptr;
    SpriteStore* sprites = window->GetSpriteStore();
    if (!members || members->empty() || !sprites)
        return;
    std::string own = hooks.playerName ? hooks.playerName() : std::string();
    KGraphics* graphics = GetGraphics();
    for (const PartyMember& member : *members) {
        // The player is already drawn as the cross, so the entry under the player's own name is
        // skipped, as are members without an icon sprite.
        if (member.name == own || member.iconSprite < 1)
            continue;
        Texture* icon = sprites->GetTexture(static_cast<unsigned>(member.iconSprite));
        int sx = 0, sy = 0;
        if (!icon)
            continue;
        // A member just past an edge shows the part of the icon the clip leaves; only one on the
        // map takes a tooltip, which would otherwise lie over the controls beside it.
        bool onMap = SquareOnScreen(member.x, member.y, origin, x, sx, sy);
        // sx and sy hold the member's point even when it is off the map, because SquareOnScreen
        // sets them before it tests the bounds.
        graphics->SetColor(WhiteWithAlpha(member.z == centre.z ? 255 : OtherFloorMemberAlpha));
        graphics->DrawSprite(icon, sx - MarkerOffset, sy - MarkerOffset);
        graphics->SetColor(White);
        if (onMap)
            window->GetGUI()->SetTooltipArea(serial, tooltipNumber++, static_cast<float>(sx - MarkerOffset),
                                         static_cast<float>(sy - MarkerOffset), MarkerHover, MarkerHover,
                                         std::list<std::string>{member.name});
    }
}

void MinimapControl::DrawCoordinates() {
    if (!menuAllowed || !hoverValid || !hooks.shiftHeld || !hooks.shiftHeld())
        return;
    KFont* font = window->GetDefaultFont();
    if (!font)
        return;
    // The floor comes from the view rather than from hover, whose z dates from the last mouse move
    // and would lag behind a floor button.
    std::string text = std::to_string(hover.x) + ", " + std::to_string(hover.y) + ", " + std::to_string(centre.z);
    Color white{255, 255, 255, 255};
    GetGraphics()->DrawText(text, x + width - font->TextWidth(text) - CoordinatesRight, y + height - CoordinatesBottom,
                            &white, true, font);
}

// Borrows one of a fixed number of creature drawers, chosen by the area number modulo
// CreatureDrawers, and creates it on first use. Past that count, entries share a drawer within one
// draw, which works because the outfit is set before each drawing.
void MinimapControl::DrawCreature(const Outfit& outfit, int px, int py, int areaNumber, int alpha) {
    std::unique_ptr<Creature>& drawer = creatures[static_cast<size_t>(areaNumber) % CreatureDrawers];
    if (!drawer) {
        drawer = std::make_unique<Creature>();
        drawer->SetName("Map");
    }
    // Entries usually keep their number from one draw to the next, so the comparison avoids
    // setting the same outfit again.
    if (!(drawer->GetOutfit() == outfit))
        drawer->SetOutfit(outfit);
    KGraphics* graphics = GetGraphics();
    graphics->SetColor(WhiteWithAlpha(alpha));
    drawer->Draw(px, py, 0, false, false, false);
    graphics->SetColor(White);
}

// Converts a mouse point to a square on the shown floor. With centre 1000, width 200 and zoom 2,
// left is 950, and a point 100 pixels in gives 950 + 50 + 1 = 1001. Outside the control it returns
// false and leaves tile as it was.
bool MinimapControl::ScreenToTile(int px, int py, Position& tile) const {
    if (!ContainsWithEdges(px, py))
        return false;
    float left = std::trunc(static_cast<float>(centre.x) - (static_cast<float>(width) / zoom) * 0.5f);
    float top = std::trunc(static_cast<float>(centre.y) - (static_cast<float>(height) / zoom) * 0.5f);
    tile.x = static_cast<int>(left + static_cast<float>(px - x) / zoom + 1);
    tile.y = static_cast<int>(top + static_cast<float>(py - y) / zoom + 1);
    tile.z = centre.z;
    return true;
}

void MinimapControl::StartDrag(int mx, int my) {
    dragMouseX = mx;
    dragMouseY = my;
    // The centre at the time of the press is kept, so OnMouseMove works from the total distance
    // and rounding does not build up over many small moves.
    dragCentre = centre;
    dragging = true;
    if (hooks.setCursor)
        hooks.setCursor(CursorGrab);
}

void MinimapControl::StopDrag() {
    dragging = false;
    if (hooks.setCursor)
        hooks.setCursor(CursorNormal);
}

void MinimapControl::OnPress(int px, int py) {
    // The buttons take their own presses.
    if (buttonRow && !buttonRow->HasFlag(GUIControlFlag::Hidden) && buttonRow->Contains(px, py))
        return;
    // This flag swaps the roles of the buttons: when set, left walks and right drags; otherwise
    // left drags and right opens the menu.
    if (leftClickWalks) {
        Position tile;
        if (ScreenToTile(px, py, tile) && hooks.walkTo)
            hooks.walkTo(tile);
    } else if (!dragging) {
        StartDrag(px, py);
    }
}

void MinimapControl::OnReleaseInternal(int, int) {
    // Ends only a drag that belongs to the left button. The same test, reversed, guards
    // OnRightRelease, so letting go of the other button does not stop a drag.
    if (dragging && !leftClickWalks)
        StopDrag();
}

void MinimapControl::OnRightPress(int px, int py) {
    // Looks up the whole chain of parents, so a map inside a hidden window does not react either.
    if (HasFlagInChain(GUIControlFlag::Hidden))
        return;
    Position tile;
    if (leftClickWalks)
        StartDrag(px, py);
    else if (menuAllowed && ScreenToTile(px, py, tile))
        ShowMenu(tile, px, py);
}

void MinimapControl::OnRightRelease(int, int) {
    if (dragging && leftClickWalks)
        StopDrag();
}

void MinimapControl::OnMouseMove(int px, int py) {
    if (dragging) {
        // The view moves against the mouse: 40 pixels to the right at zoom 2 lower the centre by
        // 20 squares. The clamp keeps the centre between 0 and MaxCentre.
        centre.x = std::clamp(dragCentre.x - static_cast<int>(static_cast<float>(px - dragMouseX) / zoom), 0, MaxCentre);
        centre.y = std::clamp(dragCentre.y - static_cast<int>(static_cast<float>(py - dragMouseY) / zoom), 0, MaxCentre);
    }
    // Comes after the drag has moved the centre, so the hovered square is worked out from the new
    // view. Off the control hoverValid turns false, which hides both the box and the coordinates.
    hoverValid = ScreenToTile(px, py, hover);
    mouseX = px;
    mouseY = py;
}

void MinimapControl::OnScroll(int delta) {
    // A negative delta zooms in and a positive one zooms out, while 0 changes nothing.
    if (delta < 0)
        ZoomIn();
    else if (delta >= 1)
        ZoomOut();
}

void MinimapControl::ShowMenu(const Position& tile, int px, int py) {
    KGUI* gui = window ? window->GetGUI() : nullptr;
    if (!gui)
        return;
    int nearest = -1;
    // Starts one past the reach, so a marker exactly 3 squares away still qualifies and one 4 away
    // does not.
    int best = MenuMarkerReach + 1;
    const std::vector<MinimapMarker>& markers = store.GetMarkers();
    for (size_t i = 0; i < markers.size(); ++i) {
        if (markers[i].z != centre.z)
            continue;
        // The larger of the two axis distances counts: from 100, 100 a marker at 103, 98 is 3
        // away. On a tie the earlier marker in the list stays, because the test below is strict.
        int distance = std::max(std::abs(markers[i].x - tile.x), std::abs(markers[i].y - tile.y));
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    // Kept in the control because the walk, teleport and new marker actions read it after this
    // call has returned. Opening another menu overwrites it.
    menuTile = tile;
    menuTileValid = true;
    auto* menu = new GUIMenu();
    menu->id = MenuId;
    // Wraps an action so that it first checks the shared alive flag. The menu belongs to the GUI
    // and can outlast the control, and the actions use this.
    auto whileAlive = [living = alive](std::function<void()> action) {
        return [living, action = std::move(action)](int) {
            if (*living)
                action();
        };
    };
    // Adding is offered only where no marker is within reach. Otherwise the menu offers to edit or
    // remove the nearest one.
    if (nearest < 0) {
        menu->AddItem(AddMarkerItem, "Add marker...", true, nullptr, whileAlive([this] { OpenEditMarkerWindow(-1); }));
    } else {
        menu->AddItem(EditMarkerItem, "Edit marker", true, nullptr,
                      whileAlive([this, nearest] { OpenEditMarkerWindow(nearest); }));
        menu->AddItem(RemoveMarkerItem, "Remove marker", true, nullptr,
                      whileAlive([this, nearest] { store.RemoveMarker(nearest); }));
    }
    menu->AddItem(WalkItem, "Walk here", true, nullptr, whileAlive([this] {
                      if (menuTileValid && hooks.walkTo)
                          hooks.walkTo(menuTile);
                  }));
    // The level is read when the menu is built, and 3 is the lowest that gets this item. The
    // command goes out as a talk message with the square's x, y and z.
    if (hooks.accessLevel && hooks.accessLevel() > TeleportAccess) {
        menu->AddItem(TeleportItem, "Teleport here", true, nullptr, whileAlive([this] {
                          if (hooks.sendTalk)
                              hooks.sendTalk("!p " + std::to_string(menuTile.x) + " " + std::to_string(menuTile.y) +
                                             " " + std::to_string(menuTile.z));
                      }));
    }
    // The height follows the number of items added above, so it is set last: three items give 3 *
    // 20 + 6 = 66.
    menu->SetRect(px, py, MenuWidth, MenuRowHeight * menu->GetItemCount() + MenuPadding);
    gui->AddControl(menu, true);
}

// Gives up the Enter key's default button along with the window, so Enter is not left pointing at
// a button that is gone. The removal is deferred because this runs inside the click handler of one
// of the window's own buttons.
void MinimapControl::CloseEditor(KGUI& gui) {
    gui.ReleaseDefaultButton(EditorSaveId);
    gui.RemoveLater(EditorId);
}

void MinimapControl::OpenEditMarkerWindow(int index) {
    KGUI* gui = window ? window->GetGUI() : nullptr;
    // At most one editor is open at a time, and a second request is ignored while the first window
    // stays.
    if (!gui || gui->FindStayingWindow(EditorId))
        return;
    // Stays null for a new marker, which then starts with an empty text and the default icon.
    const MinimapMarker* marker = index >= 0 ? store.GetMarker(static_cast<size_t>(index)) : nullptr;
    auto* dialog = new GUIDialog;
    dialog->id = EditorId;
    dialog->SetRect(window->GetWidth() / 2 - EditorLeftOfCentre, window->GetHeight() / 2 - EditorAboveCentre,
                    EditorWidth, EditorHeight);
    dialog->SetTitle(index < 0 ? "Add Marker" : "Edit Marker");
    gui->AddControl(dialog, true);
    // The panel is painted 28 pixels below the top and is 440 - 85 = 355 high, so it ends at 383,
    // above the dividing line at 395.
    dialog->onAfterDraw = [dialog] {
        if (KGraphics* graphics = dialog->GetGraphics()) {
            GUIStyle style = dialog->GetStyle();
            graphics->DrawBevelBox(dialog->x + 10, dialog->y + 28, dialog->width - 20, dialog->height - 85,
                                   style.lightColor, style.darkColor, PanelFill);
        }
    };
    // The children are placed in window coordinates, so the dialog's rectangle has to be set
    // before these are read.
    int dx = dialog->x, dy = dialog->y;
    auto* label = new GUIText;
    label->text = "Marker text:";
    label->SetPosition(dx + 20, dy + 38);
    dialog->AddChild(label, true);
    auto* text = new GUITextbox;
    text->id = EditorTextId;
    text->SetRect(dx + 115, dy + 35, 245, 25);
    text->SetText(marker ? marker->text : std::string());
    dialog->AddChild(text, true);
    auto* picker = new IconPicker;
    picker->SetRect(dx + 20, dy + 70, 356, 200);
    picker->SetIcons(MarkerIcons());
    picker->SetSelected(marker ? marker->icon : NewMarkerIcon);
    dialog->AddChild(picker, true);
    auto* line = new GUILine;
    line->SetRect(dx + 7, dy + 395, 366, 1);
    dialog->AddChild(line, true);
    auto* save = new GUIButton;
    save->id = EditorSaveId;
    save->SetText("Save");
    save->SetRect(dx + 77, dy + 405, 95, 25);
    // Markers removed while the editor is open move the others down the list: Save changes the
    // marker the editor was opened for wherever it now is, and none once it is gone. A new marker
    // goes to the square the editor was opened for, though menus opened since chose others.
    std::optional<MinimapMarker> edited = marker ? std::optional<MinimapMarker>(*marker) : std::nullopt;
    // The marker and the square are captured as copies, because the store's list and menuTile can
    // both change while the editor is open. The text box and picker are children of the same
    // dialog as this button.
    save->onClick = [this, living = alive, index, edited = std::move(edited), place = menuTile, text, picker,
                     gui](int, int) {
        // If the map control is gone, nothing is saved, but the window still closes.
        if (*living) {
            if (index < 0)
                store.AddMarker({place.x, place.y, place.z, picker->GetSelected(), 0, text->GetText(), {}});
            else if (edited)
                if (auto now = PlaceOfMarker(store.GetMarkers(), *edited, static_cast<size_t>(index)))
                    store.EditMarker(static_cast<int32_t>(*now), picker->GetSelected(), text->GetText());
        }
        CloseEditor(*gui);
    };
    dialog->AddChild(save, true);
    auto* cancel = new GUIButton;
    cancel->SetText("Cancel");
    cancel->SetRect(dx + 187, dy + 405, 95, 25);
    // Captures only the GUI, so Cancel works even after the map control is gone.
    cancel->onClick = [gui](int, int) { CloseEditor(*gui); };
    dialog->AddChild(cancel, true);
    // Typing goes to the marker text straight away, without a click into the box.
    gui->focus = text;
    // Enter saves through the editor's own button, the first of its id from the window in front.
    gui->defaultButtonId = EditorSaveId;
}
