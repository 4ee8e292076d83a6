// The map control and the Minimap side window: zoom and floor ranges, dragging, walking by
// click, the marker menu and editor, what a frame draws and asks for, and the window's body.
#include "panels/Minimap.h"
#include "panels/MinimapControl.h"

#include "DrawnText.h"
#include "GuiTestWindow.h"
#include "IsolatedConfig.h"
#include "RecordingTheme.h"
#include "TempFolder.h"
#include "engine/KFont.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUILinearLayout.h"
#include "gui/GUIMenu.h"
#include "gui/GUITextbox.h"
#include "settings/Options.h"
#include "stores/LibraryStore.h"
#include "stores/MinimapStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Drives a MinimapControl, and the Minimap window around it, with direct calls and simulated
// clicks. The fixture feeds the control through hooks that read its player position and access
// level and record walks, cursors and chat lines. Markers, clusters and areas come from its
// stores. What a frame shows is read back from the tooltip areas registered under the control's
// serial and from the engine's recorded calls, so a test draws before it looks. Most expected
// numbers follow from a view of 200 by 150 pixels centred on (1000, 1000) at zoom 2, where a
// square is two pixels wide.
constexpr int MapX = 100;
constexpr int MapY = 100;
constexpr int MapWidth = 200;
constexpr int MapHeight = 150;
// The square at the control's middle while the centre is (1000, 1000) at zoom 2.
constexpr int MiddleX = MapX + MapWidth / 2;
constexpr int MiddleY = MapY + MapHeight / 2;

// Declaration order matters: the library is built with options, and the control with both the
// store and the library, so each is declared after what it needs.
struct MinimapControlTest : ::testing::Test {
    GuiTestWindow test{800, 600};
    IsolatedConfig config;
    Options options;
    LibraryStore library{nullptr, options};
    MinimapStore store{nullptr, 1};
    MinimapControl* map = nullptr;
    Position player{1000, 1000, 7};
    std::vector<Position> walks;
    std::vector<int> cursors;
    std::vector<std::string> talk;
    int access = 0;

    void SetUp() override {
        test.LoadSprites({SolidImage(18, 18, 0xff00ff00), SolidImage(18, 18, 0xff0000ff)});
        map = new MinimapControl(store, library);
        map->SetRect(MapX, MapY, MapWidth, MapHeight);
        map->SetCenter(1000, 1000, 7);
        // Set before the first frame, which may already ask for the player's position.
        map->SetHooks(Hooks());
        test.gui.AddControl(map, true);
        // A frame gives the control its size.
        test.gui.Draw();
    }

    // Returns a fresh set each time, so a test can add hooks of its own to it and pass it to
    // SetHooks. The lambdas read the fixture's members when called: assigning to player or access
    // takes effect at the next question.
    MinimapControlHooks Hooks() {
        MinimapControlHooks hooks;
        hooks.playerPosition = [this] { return player; };
        hooks.walkTo = [this](Position target) { walks.push_back(target); };
        hooks.setCursor = [this](int cursor) { cursors.push_back(cursor); };
        hooks.accessLevel = [this] { return access; };
        hooks.sendTalk = [this](const std::string& line) { talk.push_back(line); };
        return hooks;
    }

    // The world map's way: the left button drags, the right one opens the marker menu.
    void AsWorldMap() {
        map->menuAllowed = true;
        map->leftClickWalks = false;
    }

    // An empty list means that no menu is open.
    std::vector<std::string> MenuLabels() {
        auto* menu = dynamic_cast<GUIMenu*>(test.gui.FindControl(MinimapControl::MenuId));
        std::vector<std::string> labels;
        if (menu)
            for (const GUIMenuItem& item : menu->items)
                labels.push_back(item.label);
        return labels;
    }

    // Calls the action without a click, so the menu stays open and several of its items can be run
    // in turn. A missing menu fails the test but only leaves this helper.
    void RunMenuItem(int id) {
        auto* menu = dynamic_cast<GUIMenu*>(test.gui.FindControl(MinimapControl::MenuId));
        ASSERT_NE(menu, nullptr);
        for (const GUIMenuItem& item : menu->items)
            if (item.id == id)
                item.action(id);
    }

    // A right click at that point of the screen, as a player makes it.
    void RightClick(int x, int y) {
        test.gui.OnMouseMove(x, y);
        test.gui.Draw();
        // Button 1 is the right one and 0 the left.
        test.gui.OnMouseDown(x, y, 1);
        test.gui.OnMouseUp(x, y, 1);
    }

    // A left click on the open menu's row of that item.
    void ChooseMenuItem(int id) {
        auto* menu = dynamic_cast<GUIMenu*>(test.gui.FindControl(MinimapControl::MenuId));
        ASSERT_NE(menu, nullptr);
        for (size_t row = 0; row < menu->items.size(); ++row)
            if (menu->items[row].id == id) {
                int x = menu->x + 20;
                // Rows are 20 high and the first is clicked 13 below the menu's top, so row 1 is
                // clicked at 33.
                int y = menu->y + 13 + 20 * static_cast<int>(row);
                test.gui.OnMouseMove(x, y);
                test.gui.Draw();
                test.gui.OnMouseDown(x, y, 0);
                test.gui.OnMouseUp(x, y, 0);
                // Leaves at once, since the click may have closed the menu this loop walks
                // through.
                return;
            }
        FAIL() << "no item " << id;
    }

    // Each tooltip area the last frame registered for the control, in area order: its rectangle
    // and its lines.
    struct Hover {
        int x, y, w, h;
        std::vector<std::string> lines;
        bool operator==(const Hover&) const = default;
    };
    // Areas are keyed by the owner's serial first, so those of other controls are left out. The
    // float rectangles are cut to whole pixels, which lets them be compared exactly.
    std::vector<Hover> Hovers() const {
        std::vector<Hover> all;
        for (const auto& [key, area] : test.gui.tooltipAreas)
            if (key.first == map->serial)
                all.push_back({static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.w),
                               static_cast<int>(area.h), {area.lines.begin(), area.lines.end()}});
        return all;
    }

    // Looks for the exact recorded call since the engine's record was last emptied; a test that
    // needs one frame's colours resets the engine first.
    bool ColourSet(uint32_t colour) const {
        for (const std::string& call : test.engine.Texts("SetColor"))
            if (call == "SetColor(" + HexColor(colour) + ")")
                return true;
        return false;
    }

    // The tooltip lines the last frame registered for the control, in area order.
    std::vector<std::vector<std::string>> Tooltips() const {
        std::vector<std::vector<std::string>> all;
        for (const auto& [key, area] : test.gui.tooltipAreas)
            if (key.first == map->serial)
                all.emplace_back(area.lines.begin(), area.lines.end());
        return all;
    }
};

TEST_F(MinimapControlTest, ZoomAndFloorsStayInTheirRanges) {
    struct Case {
        float zoom;
        int z;
        // Each case names the control's method it calls, so zoom and floor share one table.
        void (MinimapControl::*action)();
        float expectZoom;
        int expectZ;
    };
    // Zoom doubles or halves and stops at 8 and 0.25. Floors run from 0 to 15 with 15 the lowest,
    // so going down raises z. Each limit is tried from the limit itself and, for the upper zoom
    // and the lowest floor, from one step before it.
    const Case cases[] = {
        {8, 7, &MinimapControl::ZoomIn, 8, 7},          {4, 7, &MinimapControl::ZoomIn, 8, 7},
        {0.25f, 7, &MinimapControl::ZoomOut, 0.25f, 7}, {2, 7, &MinimapControl::ZoomOut, 1, 7},
        {2, 15, &MinimapControl::FloorDown, 2, 15},     {2, 14, &MinimapControl::FloorDown, 2, 15},
        {2, 0, &MinimapControl::FloorUp, 2, 0},         {2, 7, &MinimapControl::FloorUp, 2, 6},
    };
    for (const Case& c : cases) {
        map->SetZoom(c.zoom);
        map->SetCenter(1000, 1000, c.z);
        (map->*c.action)();
        EXPECT_EQ(map->GetZoom(), c.expectZoom) << c.zoom << " " << c.z;
        EXPECT_EQ(map->GetCenter().z, c.expectZ) << c.zoom << " " << c.z;
    }
    // The wheel: up zooms in, down zooms out, no turn does nothing.
    map->SetZoom(2);
    // A negative turn zooms in, 2 to 4; the two positive ones go back through 2 to 1.
    map->OnScroll(-1);
    EXPECT_EQ(map->GetZoom(), 4);
    map->OnScroll(1);
    map->OnScroll(1);
    EXPECT_EQ(map->GetZoom(), 1);
    map->OnScroll(0);
    EXPECT_EQ(map->GetZoom(), 1);
}

TEST_F(MinimapControlTest, DraggingPansWithinTheWorldAndFollowingWaitsForTheNextStep) {
    AsWorldMap();
    struct Case {
        int mouseDx;
        int mouseDy;
        Position expect;
    };
    // The map moves with the mouse, so the centre goes the other way: 20 pixels right is 10
    // squares west, 1000 to 990, and 10 up is 5 south. The huge drags stop at the world's edges, 0
    // and 6400.
    const Case cases[] = {
        {20, -10, {990, 1005, 7}},
        {100000, 100000, {0, 0, 7}},
        {-100000, -100000, {6400, 6400, 7}},
    };
    for (const Case& c : cases) {
        map->SetCenter(1000, 1000, 7);
        map->OnPress(MiddleX, MiddleY);
        map->OnMouseMove(MiddleX + c.mouseDx, MiddleY + c.mouseDy);
        EXPECT_EQ(map->GetCenter(), c.expect) << c.mouseDx;
        map->OnReleaseInternal(MiddleX, MiddleY);
        EXPECT_FALSE(map->IsDragging());
    }
    // Each drag sets cursor 2 on the press and 1 on the release.
    EXPECT_EQ(cursors, (std::vector<int>{2, 1, 2, 1, 2, 1}));
    EXPECT_TRUE(walks.empty());

    map->SetFollowPlayer(true);
    player = {1200, 1300, 7};
    map->Layout();
    EXPECT_EQ(map->GetCenter(), player);
    map->OnPress(MiddleX, MiddleY);
    map->OnMouseMove(MiddleX - 20, MiddleY);
    map->OnReleaseInternal(MiddleX, MiddleY);
    // The player has not moved since the last layout, so following leaves the dragged centre at
    // 1200 + 20 / 2 = 1210.
    map->Layout();
    EXPECT_EQ(map->GetCenter(), (Position{1210, 1300, 7}));
    // A single step is enough for the centre to jump back to the player.
    player = {1201, 1300, 7};
    map->Layout();
    EXPECT_EQ(map->GetCenter(), player);
}

TEST_F(MinimapControlTest, LeftClickWalksToTheSquareUnderThePointAndTheRightButtonDrags) {
    map->leftClickWalks = true;
    map->menuAllowed = false;
    struct Case {
        int px;
        int py;
        Position expect;
    };
    // Left edge square 1000 - 200 / 2 / 2 = 950, plus one; two pixels a square at zoom 2.
    const Case cases[] = {
        {MapX, MapY, {951, 963, 7}},
        {MiddleX, MiddleY, {1001, 1000, 7}},
        {MapX + MapWidth, MapY + MapHeight, {1051, 1038, 7}},
    };
    for (const Case& c : cases) {
        walks.clear();
        map->OnPress(c.px, c.py);
        ASSERT_EQ(walks.size(), 1u) << c.px;
        EXPECT_EQ(walks[0], c.expect) << c.px;
    }
    walks.clear();
    // The right edge itself still counts as the map, as the last case shows; one pixel past it
    // does not.
    map->OnPress(MapX + MapWidth + 1, MiddleY);
    EXPECT_TRUE(walks.empty());

    map->OnRightPress(MiddleX, MiddleY);
    EXPECT_TRUE(map->IsDragging());
    // With the menu not allowed, the right press starts a drag in its place.
    EXPECT_EQ(test.gui.FindControl(MinimapControl::MenuId), nullptr);
    map->OnMouseMove(MiddleX + 10, MiddleY);
    EXPECT_EQ(map->GetCenter(), (Position{995, 1000, 7}));
    map->OnRightRelease(MiddleX + 10, MiddleY);
    EXPECT_FALSE(map->IsDragging());
    // Only the right-button drag touched the cursor; the walking clicks left it alone.
    EXPECT_EQ(cursors, (std::vector<int>{2, 1}));
}

TEST_F(MinimapControlTest, TheMenuOffersToEditANearMarkerAndToAddOneFartherAway) {
    AsWorldMap();
    store.AddMarker({1002, 1000, 7, 2, 0, "Well", {}});
    // Lies on floor 8 close to the squares asked about, so it would turn up as a near marker if
    // floors were not compared.
    store.AddMarker({1000, 1000, 8, 2, 0, "Cellar", {}});
    struct Case {
        int tileDx;
        int access;
        std::vector<std::string> labels;
    };
    // The well is at x 1002. Squares 1000 and 1005 are 2 and 3 away and offer to edit it; 1006 and
    // 998 are 4 away and offer to add. The last case also has the access level that brings the
    // teleport line.
    const Case cases[] = {
        {0, 0, {"Edit marker", "Remove marker", "Walk here"}},
        {5, 0, {"Edit marker", "Remove marker", "Walk here"}},
        {6, 0, {"Add marker...", "Walk here"}},
        {-2, 3, {"Add marker...", "Walk here", "Teleport here"}},
    };
    for (const Case& c : cases) {
        access = c.access;
        map->ShowMenu({1000 + c.tileDx, 1000, 7}, MiddleX, MiddleY);
        EXPECT_EQ(MenuLabels(), c.labels) << c.tileDx;
        // Taken away so that the next case reads the labels of its own menu.
        test.gui.RemoveControl(test.gui.FindControl(MinimapControl::MenuId), true);
    }

    access = 3;
    map->ShowMenu({1500, 1600, 7}, MiddleX, MiddleY);
    RunMenuItem(MinimapControl::TeleportItem);
    RunMenuItem(MinimapControl::WalkItem);
    // Teleporting is a chat line with the square's three coordinates, sent through the talk hook.
    EXPECT_EQ(talk, (std::vector<std::string>{"!p 1500 1600 7"}));
    EXPECT_EQ(walks, (std::vector<Position>{{1500, 1600, 7}}));

    // A new marker at the menu's square, with the typed text and the default icon.
    RunMenuItem(MinimapControl::AddMarkerItem);
    // An editor for the new marker is already open, so this call for marker 0 must neither open a
    // second one nor load the text "Well" into the first.
    map->OpenEditMarkerWindow(0);
    int editors = 0;
    for (GUIControl* child : test.gui.root->GetChildren())
        editors += child->id == MinimapControl::EditorId;
    EXPECT_EQ(editors, 1);
    auto* text = dynamic_cast<GUITextbox*>(test.gui.FindControl(MinimapControl::EditorTextId));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "");
    text->SetText("Mine");
    auto* save = dynamic_cast<GUIButton*>(test.gui.FindControl(MinimapControl::EditorSaveId));
    ASSERT_NE(save, nullptr);
    save->onClick(0, 0);
    ASSERT_EQ(store.GetMarkers().size(), 3u);
    // The new marker goes to the end of the list, after the two added above.
    EXPECT_EQ(store.GetMarkers()[2], (MinimapMarker{1500, 1600, 7, MinimapControl::NewMarkerIcon, 0, "Mine", {}}));

    // The saved editor is only queued for removal; a frame carries that out.
    test.gui.Draw();
    test.gui.RemoveControl(test.gui.FindControl(MinimapControl::MenuId), true);
    map->ShowMenu({1002, 1001, 7}, MiddleX, MiddleY);
    RunMenuItem(MinimapControl::RemoveMarkerItem);
    EXPECT_EQ(store.GetMarkers().size(), 2u);
    // The menu was opened one square from the well, so the well goes and the cellar moves to index
    // 0.
    EXPECT_EQ(store.GetMarkers()[0].text, "Cellar");
}

// The editor closed and opened again in one pump is there after it; Enter in it saves through its
// own "Save", not a button of that id in a window behind it.
TEST_F(MinimapControlTest, TheMarkerEditorReopensInOnePumpAndEnterSavesThroughItsSave) {
    AsWorldMap();
    store.AddMarker({1002, 1000, 7, 2, 0, "Well", {}});
    std::vector<std::string> pressed;
    auto* behind = new GUIDialog;
    behind->id = 900;
    behind->SetRect(0, 0, 100, 100);
    test.gui.AddControl(behind, true);
    // One of the two buttons carries the same id as the editor's Save, so a search by id alone
    // could press the wrong one.
    for (int id : {70, MinimapControl::EditorSaveId}) {
        auto* button = new GUIButton;
        button->id = id;
        button->onClick = [&pressed, id](int, int) { pressed.push_back("behind " + std::to_string(id)); };
        behind->AddChild(button, true);
    }

    map->OpenEditMarkerWindow(0);
    test.gui.Draw();
    test.gui.RemoveLater(MinimapControl::EditorId);
    // Asked for while the old editor still waits to be removed: the frame that follows must leave
    // an editor standing, not take the new one with the old.
    map->OpenEditMarkerWindow(0);
    test.gui.Draw();
    GUIDialog* editor = test.gui.FindWindow(MinimapControl::EditorId);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->IsClosing());

    // The search is kept to the editor window, as ids are not unique across the open windows.
    auto* text = dynamic_cast<GUITextbox*>(test.gui.FindIn(MinimapControl::EditorId, MinimapControl::EditorTextId));
    ASSERT_NE(text, nullptr);
    text->SetText("Deep well");
    // 13 is the Enter key.
    EXPECT_TRUE(test.gui.OnKeyDown(13, 13, false, false));
    // The text after << is evaluated only when the check fails, so front() is not called on the
    // empty list.
    EXPECT_TRUE(pressed.empty()) << pressed.front();
    EXPECT_EQ(store.GetMarkers()[0].text, "Deep well");
    EXPECT_TRUE(test.gui.IsRemovalQueued(MinimapControl::EditorId));
    // Gone, the editor leaves Enter to no button, not to the namesake behind it.
    test.gui.Draw();
    EXPECT_EQ(test.gui.defaultButtonId, 0);
    test.gui.OnKeyDown(13, 13, false, false);
    EXPECT_TRUE(pressed.empty()) << pressed.front();
}

// The editor for a new marker stays open while the player right-clicks other squares: Save adds
// the marker at the square "Add marker..." was chosen for, not where the last menu opened.
TEST_F(MinimapControlTest, ANewMarkerLandsOnTheSquareItsEditorWasOpenedFor) {
    AsWorldMap();
    // Two pixels a square at zoom 2, the control's corner showing (951, 963).
    RightClick(MapX + 10, MapY + 10);
    ChooseMenuItem(MinimapControl::AddMarkerItem);
    ASSERT_NE(test.gui.FindWindow(MinimapControl::EditorId), nullptr);
    test.gui.Draw();
    // Opens a second menu at another square, (981, 978), while the editor is still up. A marker
    // saved there would mean that Save took the menu's latest square.
    RightClick(MapX + 60, MapY + 30);
    ASSERT_EQ(MenuLabels(), (std::vector<std::string>{"Add marker...", "Walk here"}));
    auto* text =
        dynamic_cast<GUITextbox*>(test.gui.FindIn(MinimapControl::EditorId, MinimapControl::EditorTextId));
    ASSERT_NE(text, nullptr);
    text->SetText("Camp");
    ASSERT_TRUE(test.Click(MinimapControl::EditorSaveId));
    ASSERT_EQ(store.GetMarkers().size(), 1u);
    EXPECT_EQ(store.GetMarkers()[0],
              (MinimapMarker{956, 968, 7, MinimapControl::NewMarkerIcon, 0, "Camp", {}}));
}

// A marker removed while the editor is open for another moves that one down the list: Save still
// changes the marker the editor was opened for, and nothing once that marker is gone.
TEST_F(MinimapControlTest, TheMarkerEditorSavesTheMarkerItWasOpenedForThoughOthersWereRemoved) {
    AsWorldMap();
    // The three lie 20 squares apart, far more than the menu's reach, so each menu below concerns
    // just one of them.
    const MinimapMarker well{1000, 1000, 7, 2, 0, "Well", {}};
    const MinimapMarker cave{1020, 1000, 7, 3, 0, "Cave", {}};
    const MinimapMarker tower{1040, 1000, 7, 4, 0, "Tower", {}};
    struct Case {
        int removedX;
        std::vector<std::string> texts;
    };
    // Removing the well moves the cave from index 1 to 0, and the tower must not get its text.
    // Removing the cave itself leaves Save with nothing to change.
    const Case cases[] = {
        {1000, {"Deep cave", "Tower"}},
        {1020, {"Well", "Tower"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removedX);
        // The store is shared by the cases, so it is emptied before the three are added again.
        while (!store.GetMarkers().empty())
            store.RemoveMarker(0);
        for (const MinimapMarker& marker : {well, cave, tower})
            store.AddMarker(marker);
        map->ShowMenu({1020, 1000, 7}, MiddleX, MiddleY);
        RunMenuItem(MinimapControl::EditMarkerItem);
        test.gui.RemoveControl(test.gui.FindControl(MinimapControl::MenuId), true);
        map->ShowMenu({c.removedX, 1000, 7}, MiddleX, MiddleY);
        RunMenuItem(MinimapControl::RemoveMarkerItem);
        test.gui.RemoveControl(test.gui.FindControl(MinimapControl::MenuId), true);
        auto* text = dynamic_cast<GUITextbox*>(
            test.gui.FindIn(MinimapControl::EditorId, MinimapControl::EditorTextId));
        ASSERT_NE(text, nullptr);
        text->SetText("Deep cave");
        ASSERT_TRUE(test.Click(MinimapControl::EditorSaveId));
        std::vector<std::string> texts;
        for (const MinimapMarker& marker : store.GetMarkers())
            texts.push_back(marker.text);
        EXPECT_EQ(texts, c.texts);
        // Lets the queued removal of the editor happen, so the next case opens a new one.
        test.gui.Draw();
    }
}

TEST_F(MinimapControlTest, MarkersOfOtherFloorsFadeAndQuestLabelsAreNeverIcons) {
    store.AddMarker({1010, 1000, 10, 2, 0, "Deep", {}});
    store.AddMarker({1020, 1000, 7, 2, 0, "Here", {}});
    store.AddMarker({0, 0, 0, 2, 0, "Nowhere", {}});
    // A bar in the text splits it into two tooltip lines.
    store.AddQuestMarker(1000, 1010, 7, "Ferry|Across", 2, 1);
    store.AddQuestMarker(1000, 1020, 7, "Meadow", MinimapControl::LabelIcon, 0);
    test.gui.Draw();
    // The centre is on floor 7 and "Deep" on 10, so its second line is the difference, 7 - 10 =
    // -3. The marker at 0, 0, 0 and the label leave no area.
    EXPECT_EQ(Tooltips(), (std::vector<std::vector<std::string>>{
                              {"Deep", "Level -3"}, {"Here"}, {"Ferry", "Across"}}));
    bool faded = false;
    for (const std::string& call : test.engine.Texts("SetColor"))
        faded = faded || call == "SetColor(" + HexColor(0x9cffffff) + ")";
    EXPECT_TRUE(faded);

    // Below ground only the floor's own markers show.
    map->FloorDown();
    test.gui.Draw();
    EXPECT_TRUE(Tooltips().empty());

    // The side window's mode shows no clusters; the world map's shows only people in mode 2.
    store.AddCluster({1000, 1000, 7, 3, "Rat"});
    map->FloorUp();
    map->SetMode(MinimapControl::PeopleMode);
    test.gui.Draw();
    EXPECT_TRUE(Tooltips().empty());
}

TEST_F(MinimapControlTest, AFrameAsksForTheAreasItLacksAndTheCentreButtonShowsAwayFromThePlayer) {
    test.gui.Draw();
    // 200 by 150 pixels at zoom 2 show squares 950..1050 and 963..1038: area columns 7 and 8, row 7 and 8.
    EXPECT_EQ(store.PendingCount(), 4u);

    map->SetMarkerLayer(MinimapControl::CentreButton);
    GUILinearLayout* row = map->GetButtonRow();
    ASSERT_NE(row, nullptr);
    map->SetFollowPlayer(true);
    test.gui.Draw();
    EXPECT_TRUE(row->HasFlag(GUIControlFlag::Hidden));
    // Following stays on, but the player has not stepped, so the next frame keeps this centre and
    // the button appears.
    map->SetCenter(900, 1000, 7);
    test.gui.Draw();
    EXPECT_FALSE(row->HasFlag(GUIControlFlag::Hidden));
    EXPECT_EQ(std::make_tuple(row->x, row->y), std::make_tuple(MapX + MapWidth - 22 - 4, MapY + MapHeight - 22));
    auto* centre = dynamic_cast<GUIButton*>(row->children.back());
    ASSERT_NE(centre, nullptr);
    // The click moves the centre at once, before another frame.
    centre->onClick(0, 0);
    EXPECT_EQ(map->GetCenter(), player);
}

// GoogleTest finds this by the type's namespace and uses it to print a Hover in a failed
// comparison, so it has to stay in the same namespace as the fixture.
void PrintTo(const MinimapControlTest::Hover& hover, std::ostream* out) {
    *out << "(" << hover.x << ", " << hover.y << ", " << hover.w << ", " << hover.h << ")";
    for (const std::string& line : hover.lines)
        *out << " " << line;
}

// At zoom 2 around (1000, 1000) the view's left and top squares are 950 and 963: a square lies at
// ((x - 950) * 2 + 100, (y - 963) * 2 + 100) on screen.
TEST_F(MinimapControlTest, PartyMembersAreDrawnByTheirIconsDimmedOnOtherFloorsWithTheirNames) {
    // "Me" is the player's own name and is left out. The icon numbers 0 and 999 draw nothing, and
    // "Ed" is far outside the view.
    std::vector<PartyMember> members = {
        {"Me", 8, 100, 100, 1010, 1000, 7, 2},   {"Ann", 9, 100, 100, 1010, 1000, 7, 2},
        {"Bo", 9, 100, 100, 1020, 1000, 8, 1},   {"Cy", 9, 100, 100, 1030, 1000, 7, 0},
        {"Di", 9, 100, 100, 1030, 1000, 7, 999}, {"Ed", 9, 100, 100, 3000, 3000, 7, 2},
        // Two pixels past the left edge: the clip shows most of the icon; no tooltip.
        {"Fay", 9, 100, 100, 949, 1000, 7, 1},
    };
    MinimapControlHooks hooks = Hooks();
    hooks.playerName = [] { return std::string("Me"); };
    // Hands out a pointer to the local list, so clearing that list later is seen by the next
    // frame.
    hooks.partyMembers = [&members] { return &members; };
    map->SetHooks(hooks);
    test.engine.Reset();
    test.gui.Draw();
    // Ann's square is at (220, 174); the icon of 18 is centred on it by taking 9 off both, giving
    // (211, 165). Bo, one floor down, keeps his tooltip and is the one drawn dimmed.
    EXPECT_EQ(Hovers(), (std::vector<Hover>{{211, 165, 18, 18, {"Ann"}}, {231, 165, 18, 18, {"Bo"}}}));
    EXPECT_TRUE(ColourSet(0x9bffffff));
    const std::vector<std::string> drawn = test.engine.Texts("DrawTexture");
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                            [](const std::string& call) { return call.find(", 89, 165, 18, 18,") != std::string::npos; }),
              1);

    // Outside a party, and in every mode, the map asks again each frame.
    map->SetMode(MinimapControl::PeopleMode);
    test.gui.Draw();
    EXPECT_EQ(Hovers().size(), 2u);
    members.clear();
    test.gui.Draw();
    EXPECT_TRUE(Hovers().empty());
}

TEST_F(MinimapControlTest, ClustersShowKnownMonstersOnTheirFloorOrFadedThroughAFilterOnTheGround) {
    MonsterInfo rat;
    rat.name = "Rat";
    // Only the rat is known, so the dragon's cluster is skipped even where the filter would let it
    // through.
    library.SetMonsters({rat}, false);
    store.AddCluster({1010, 1000, 7, 3, "Rat"});
    store.AddCluster({1020, 1000, 8, 5, "Rat"});
    store.AddCluster({1030, 1000, 7, 4, "Dragon"});
    store.AddCluster({5000, 1000, 7, 4, "Rat"});
    map->SetMode(MinimapControl::ClustersMode);
    test.gui.Draw();
    // The square at (220, 174) less 9 both ways, but 48 in size. The second cluster is on another
    // floor and the fourth out of view.
    EXPECT_EQ(Hovers(), (std::vector<Hover>{{211, 165, 48, 48, {"Rat (3)"}}}));

    // On the ground floor a filter brings in other floors, faded by (4 - floors apart) * 50.
    map->SetClusterFilter([](const MinimapCluster& cluster) { return cluster.value != 3; });
    test.engine.Reset();
    test.gui.Draw();
    EXPECT_EQ(Hovers(), (std::vector<Hover>{{231, 165, 48, 48, {"Rat (5)", "Level -1"}}}));
    // One floor apart gives (4 - 1) * 50 = 150, which is the alpha 0x96.
    EXPECT_TRUE(ColourSet(0x96ffffff));
}

TEST_F(MinimapControlTest, PeopleAreIconsFarOutAndOutfitsCloseWithALineForEachService) {
    PersonInfo banker;
    banker.x = 1010;
    banker.y = 1000;
    banker.floor = 7;
    // Six bits are set and bit 2 is clear, which gives the six service lines under the name.
    banker.flags = 0x7b;
    banker.name = "Hal";
    PersonInfo below = banker;
    below.floor = 8;
    below.name = "Deep";
    library.SetPeople({banker, below});
    map->SetMode(MinimapControl::PeopleMode);
    test.gui.Draw();
    const std::vector<std::string> lines{"Hal", "Shop", "Bank", "Market", "House", "Temple", "Boat"};
    // At zoom 2 the box is 16 wide and starts at the square itself, (220, 174). The person on
    // floor 8 is not shown.
    EXPECT_EQ(Hovers(), (std::vector<Hover>{{220, 174, 16, 16, lines}}));

    map->SetZoom(4);
    test.gui.Draw();
    // Left and top squares 975 and 982 at zoom 4.
    EXPECT_EQ(Hovers(), (std::vector<Hover>{{224, 156, 48, 48, lines}}));

    map->SetPersonFilter([](const PersonInfo&) { return false; });
    test.gui.Draw();
    EXPECT_TRUE(Hovers().empty());
}

TEST_F(MinimapControlTest, LabelsShowOnTheGroundFarOutAndGiveWayToTheMouse) {
    test.UseFixedWidthFont(fixedGlyphWidth);
    map->labels = true;
    store.AddQuestMarker(1000, 1010, 7, "Meadow", MinimapControl::LabelIcon, 0);
    map->SetZoom(1);
    // At zoom 1 the left and top squares are 900 and 925: the label's square is at (200, 185).
    int textWidth = test.window.GetDefaultFont()->TextWidth("Meadow") + 5;
    int lx = 200 - 9 - textWidth / 2;
    struct Case {
        float zoom;
        int z;
        int mouseX;
        bool shown;
    };
    // Zoom 2 and floor 6 each rule the label out by themselves. The last two cases differ only in
    // the mouse: on the label it hides the text, 11 pixels left of it the text stays.
    const Case cases[] = {
        {1, 7, 0, true}, {2, 7, 0, false}, {1, 6, 0, false}, {1, 7, lx + textWidth / 2, false},
        {1, 7, lx - 11, true},
    };
    for (const Case& c : cases) {
        map->SetZoom(c.zoom);
        map->SetCenter(1000, 1000, c.z);
        map->OnMouseMove(c.mouseX, 190);
        test.engine.Reset();
        test.gui.Draw();
        std::vector<DrawnText> texts = DrawnTextsWithoutOutline(test.engine);
        bool shown = std::find(texts.begin(), texts.end(), DrawnText{"Meadow", lx + 2, 187}) != texts.end();
        EXPECT_EQ(shown, c.shown) << c.zoom << " " << c.z << " " << c.mouseX;
    }
    // A marker at 0, 0, 0 names a group of markers and is never drawn, as a label neither.
    store.AddQuestMarker(0, 0, 0, "Quest group", MinimapControl::LabelIcon, 0);
    map->SetZoom(1);
    map->SetCenter(0, 0, 7);
    // The mouse goes to the far corner, so that hovering can't be the reason for the missing
    // label.
    map->OnMouseMove(map->x + map->width - 1, map->y + map->height - 1);
    test.engine.Reset();
    test.gui.Draw();
    for (const DrawnText& text : DrawnTextsWithoutOutline(test.engine))
        EXPECT_NE(text.text, "Quest group");
}

TEST_F(MinimapControlTest, ShiftShowsTheHoveredSquareOnlyWhereTheMenuIsAllowed) {
    test.UseFixedWidthFont(fixedGlyphWidth);
    bool shift = true;
    MinimapControlHooks hooks = Hooks();
    // Captured by reference, so each case sets the key by assigning to the local flag.
    hooks.shiftHeld = [&shift] { return shift; };
    map->SetHooks(hooks);
    struct Case {
        bool menuAllowed;
        bool shift;
        int mouseX;
        bool shown;
    };
    const Case cases[] = {
        {true, true, MiddleX, true},
        {true, false, MiddleX, false},
        {false, true, MiddleX, false},
        {true, true, MapX + MapWidth + 5, false},
    };
    // The square under the control's middle, with the same one added to x as when a click walks
    // there.
    const std::string text = "1001, 1000, 7";
    // The text is set against the right edge, 4 pixels in, so its x depends on its width.
    int textX = MapX + MapWidth - test.window.GetDefaultFont()->TextWidth(text) - 4;
    for (const Case& c : cases) {
        map->menuAllowed = c.menuAllowed;
        shift = c.shift;
        map->OnMouseMove(c.mouseX, MiddleY);
        test.engine.Reset();
        test.gui.Draw();
        std::vector<DrawnText> texts = DrawnTextsWithoutOutline(test.engine);
        bool shown = std::find(texts.begin(), texts.end(), DrawnText{text, textX, MapY + MapHeight - 16}) != texts.end();
        EXPECT_EQ(shown, c.shown) << c.menuAllowed << c.shift << c.mouseX;
    }
}

// An area holding one floor change leading up, at its cell (1, 0).
std::string AreaWithAStairUp(int ax, int ay, int z) {
    // The braces build the string from single characters, so the zero counts as a byte and does
    // not end the text.
    std::string bytes{static_cast<char>(ax), static_cast<char>(ay), static_cast<char>(z), 0};
    bytes += std::string{0x42, 120};
    bytes += std::string{0x30, 4, MinimapCell::FloorUpFlag};
    // One zero byte for each cell left in the first row, x 2 to 127.
    for (int x = 2; x < 128; ++x)
        bytes.push_back(0);
    // The other 127 rows, again a byte for each cell.
    for (int i = 128; i < 128 * 128; ++i)
        bytes.push_back(0);
    return bytes;
}

TEST_F(MinimapControlTest, FloorChangesAreMarkedBelowAndAboveGroundWhenCloseEnough) {
    TempFolder folder;
    MinimapStore held(nullptr, 1, folder.Path());
    // Both floors get the same stair, so its absence on floor 7 comes from the rule for the ground
    // and not from missing data.
    for (int z : {7, 8}) {
        std::string bytes = AreaWithAStairUp(7, 7, z);
        held.OnAreaReceived(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true);
    }
    auto* own = new MinimapControl(held, library);
    own->SetRect(MapX, MapY, MapWidth, MapHeight);
    test.gui.RemoveControl(map, true);
    test.gui.AddControl(own, true);
    // Hovers filters by the serial of map, so map has to point at the new control.
    map = own;
    // The stair is at square (7 * 128 + 2, 7 * 128) = (898, 896); the left and top squares at zoom
    // 2 are 850 and 893, and floor changes sit 3 pixels left of other markers.
    struct Case {
        float zoom;
        int z;
        std::vector<Hover> hovers;
    };
    // At zoom 2 the stair's square is at ((898 - 850) * 2 + 100, (896 - 893) * 2 + 100) = (196,
    // 106). Less 9 both ways, and 3 more to the left, that is (184, 97).
    const Case cases[] = {
        {2, 8, {{184, 97, 18, 18, {"Level Up"}}}},
        {2, 7, {}},
        {0.5f, 8, {}},
    };
    for (const Case& c : cases) {
        map->SetZoom(c.zoom);
        map->SetCenter(900, 930, c.z);
        test.gui.Draw();
        EXPECT_EQ(Hovers(), c.hovers) << c.zoom << " " << c.z;
    }
}

// The window makes its own map; the fixture's goes.
struct MinimapWindowTest : MinimapControlTest {
    void SetUp() override {
        MinimapControlTest::SetUp();
        test.gui.RemoveControl(map, true);
        map = nullptr;
    }
};

TEST_F(MinimapWindowTest, TheBodyIsBuiltOnTheFirstRelayoutAndHidesWhileMinimised) {
    Minimap window(44, store, library);
    EXPECT_EQ(window.GetZoom(), 1.0f);
    // Before Create there is no map to hold a zoom: the window answers 1 and the value set here is
    // lost.
    window.SetZoom(4);
    EXPECT_EQ(window.GetZoom(), 1.0f);

    // Set before Create, which makes the map that uses them.
    window.hooks = Hooks();
    int opened = 0;
    window.onOpenWorldMap = [&opened] { ++opened; };
    window.Create(test.gui, "Minimap", 200, 200, 10, 20, false);
    window.AddMinimizeButton();
    MinimapControl* small = window.GetMap();
    ASSERT_NE(small, nullptr);
    // The new map starts at zoom 2, not at the 4 asked for earlier.
    EXPECT_EQ(window.GetZoom(), 2.0f);
    // A saved zoom of 32 quarters.
    window.SetZoom(32 / Minimap::SavedZoomFactor);
    EXPECT_EQ(window.GetZoom(), 8.0f);
    test.gui.Draw();
    // The map is inset 8 on each side and starts 26 below the window's top: (10 + 8, 20 + 26).
    EXPECT_EQ(std::make_tuple(small->x, small->y, small->width, small->height),
              std::make_tuple(18, 46, 200 - 16, 200 - 69));
    EXPECT_EQ(small->GetCenter(), player);
    EXPECT_EQ(std::make_tuple(window.GetButton(3)->x, window.GetButton(3)->y), std::make_tuple(10 + 69, 20 + 200 - 36));
    window.GetWorldMapButton()->onClick(0, 0);
    EXPECT_EQ(opened, 1);

    // In this window a left press walks without any setting made by the test.
    small->OnPress(small->x, small->y);
    EXPECT_EQ(walks.size(), 1u);

    store.AddMarker({player.x + 2, player.y, 7, 2, 0, "Near", {}});
    test.gui.Draw();
    auto own = [&] {
        size_t count = 0;
        // Adds one for each area of the small map and nothing for those of other controls.
        for (const auto& [key, area] : test.gui.tooltipAreas)
            count += key.first == small->serial;
        return count;
    };
    EXPECT_EQ(own(), 1u);
    window.ToggleMinimized();
    EXPECT_TRUE(small->HasFlag(GUIControlFlag::Hidden));
    EXPECT_TRUE(window.GetWorldMapButton()->HasFlag(GUIControlFlag::Hidden));
    // The marker's tooltip goes with the toggle itself; the frame after it must not bring it back.
    EXPECT_EQ(own(), 0u);
    test.gui.Draw();
    EXPECT_EQ(own(), 0u);
    window.ToggleMinimized();
    EXPECT_FALSE(small->HasFlag(GUIControlFlag::Hidden));
}

TEST_F(MinimapWindowTest, TheButtonGroupsAreFramedByTheTheme) {
    auto* theme = new RecordingTheme;
    test.gui.SetTheme(theme);
    Minimap window(44, store, library);
    window.hooks = Hooks();
    window.Create(test.gui, "Minimap", 200, 200, 10, 20, false);
    test.gui.Draw();
    // The first frame settles the layout; the record is then emptied so that it holds a single
    // complete frame.
    theme->calls.clear();
    test.gui.Draw();
    ASSERT_NE(window.GetDialog(), nullptr);
    GUIStyle style = window.GetDialog()->GetStyle();
    // Builds the line the theme is expected to record, from the window's place (10, 20) and its
    // height of 200: each frame starts at y 183 and is 20 high.
    auto frame = [&](int left, int width) {
        return "Frame(" + std::to_string(10 + left) + ", " + std::to_string(20 + 200 - 37) + ", " +
               std::to_string(width) + ", 20, " + HexColor(style.lightColor) + ", " + HexColor(style.darkColor) +
               ", 0x00000000, 0x0, 0)";
    };
    // The groups stand 5 pixels apart, 7 + 38 + 5 = 50 and 50 + 38 + 5 = 93, and the last ends at
    // 193, leaving the same 7 on the right as on the left.
    for (const std::string& expected : {frame(7, 38), frame(50, 38), frame(93, 100)})
        EXPECT_NE(std::find(theme->calls.begin(), theme->calls.end(), expected), theme->calls.end()) << expected;
}

} // namespace
