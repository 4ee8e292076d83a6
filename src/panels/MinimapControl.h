#pragma once
#include "gui/GUIControl.h"
#include "protocol/PartyRecords.h"
#include "stores/MinimapRequests.h"
#include "stores/MinimapStore.h"
#include "world/Outfit.h"
#include "world/Position.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Creature;
class GUIButton;
class GUILinearLayout;
class KGUI;
class LibraryStore;
struct PersonInfo;

// What the map control asks of the game around it; the game screen fills it. A part left empty
// does nothing, or answers with a default.
struct MinimapControlHooks {
    // The local player's square.
    std::function<Position()> playerPosition;
    // Walks the player to the square, far routes allowed.
    std::function<void(Position)> walkTo;
    // The mouse cursor: 1 normal, 2 grab.
    std::function<void(int)> setCursor;
    // The access level the server gave the player; above 2 the menu offers teleporting.
    std::function<int()> accessLevel;
    // A chat line on the current channel.
    std::function<void(const std::string&)> sendTalk;
    // Whether the left Shift key is held.
    std::function<bool()> shiftHeld;
    // The local player's name, left out when the party is drawn.
    std::function<std::string()> playerName;
    // The members of the player's party (none outside one).
    std::function<const std::vector<PartyMember>*()> partyMembers;
};

// The explored world map of one floor at a zoom, with the player's own markers, the server's
// quest markers, the party's members and, by mode, its monster clusters or the people of the
// library: pans by
// dragging, zooms, changes floors, walks to a clicked square, and places, edits and removes
// markers through a menu and a small editor. While it draws it collects the areas it lacks and
// hands them to the store, which asks the server for them. Main thread only.
//
// Bounds: at most CreatureDrawers creatures are kept to draw outfits, reused by slot.
class MinimapControl : public GUIControl {
public:
    static constexpr float MinZoom = 0.25f;
    static constexpr float MaxZoom = 8.0f;
    static constexpr float StartZoom = 2.0f;
    static constexpr int MaxCentre = 6400;
    static constexpr int GroundFloor = 7;
    static constexpr int DeepestFloor = 15;
    static constexpr int MenuId = 251;
    static constexpr int EditorId = 252;
    static constexpr int EditorTextId = 253;
    static constexpr int EditorSaveId = 254;
    static constexpr int NewMarkerIcon = 14258;
    static constexpr int FloorUpIcon = 14299;
    static constexpr int FloorDownIcon = 14290;
    static constexpr int FloorDownButtonIcon = 6;
    static constexpr int FloorUpButtonIcon = 5;
    static constexpr int ZoomOutButtonIcon = 891;
    static constexpr int ZoomInButtonIcon = 892;
    static constexpr int CentreButtonIcon = 12539;
    static constexpr size_t CreatureDrawers = 1024;
    // A quest marker with this icon is a label, never an icon.
    static constexpr int LabelIcon = 1;

    // What the map shows besides areas.
    enum Mode { MarkersMode = 0, ClustersMode = 1, PeopleMode = 2 };
    // Which buttons the map carries at its bottom right.
    enum ButtonSet { NoButtons = 0, CentreButton = 1, AllButtons = 2 };
    enum MenuItem { AddMarkerItem = 1, RemoveMarkerItem = 2, EditMarkerItem = 3, WalkItem = 4, TeleportItem = 5 };

    // The icons the marker editor offers, in order.
    static const std::vector<int>& MarkerIcons();

    MinimapControl(MinimapStore& store, LibraryStore& library);
    ~MinimapControl() override;

    void Layout() override;
    void Draw() override;
    void OnPress(int x, int y) override;
    void OnReleaseInternal(int x, int y) override;
    void OnRightPress(int x, int y) override;
    void OnRightRelease(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnScroll(int delta) override;

    void SetZoom(float value) { zoom = value; }
    float GetZoom() const { return zoom; }
    // Doubles up to MaxZoom; halves down to MinZoom.
    void ZoomIn();
    void ZoomOut();
    // One floor deeper (up to DeepestFloor) or higher (down to 0).
    void FloorDown();
    void FloorUp();
    void SetCenter(int x, int y, int z) { centre = {x, y, z}; }
    Position GetCenter() const { return centre; }
    Position GetPlayerPosition() const { return player; }
    bool IsDragging() const { return dragging; }
    void SetFollowPlayer(bool follow) { followPlayer = follow; }
    void SetMode(int value) { mode = value; }
    // Keeps the button set; a set other than NoButtons builds the button row once.
    void SetMarkerLayer(int buttonSet);
    GUILinearLayout* GetButtonRow() const { return buttonRow; }
    void SetMarkerFilter(std::function<bool(const MinimapMarker&)> filter) { markerFilter = std::move(filter); }
    void SetClusterFilter(std::function<bool(const MinimapCluster&)> filter) { clusterFilter = std::move(filter); }
    void SetPersonFilter(std::function<bool(const PersonInfo&)> filter) { personFilter = std::move(filter); }
    void ClearMarkerFilter() { markerFilter = nullptr; }
    // Whether the marker filter lets the marker through (every marker passes without one).
    bool PassesMarkerFilter(const MinimapMarker& marker) const { return !markerFilter || markerFilter(marker); }
    void ClearClusterFilter() { clusterFilter = nullptr; }
    void ClearPersonFilter() { personFilter = nullptr; }
    void SetHooks(MinimapControlHooks value) { hooks = std::move(value); }
    // The square under a window point, and whether the point lies on the control (edges in).
    bool ScreenToTile(int px, int py, Position& tile) const;
    // The marker menu for the square, at the window point (x, y).
    void ShowMenu(const Position& tile, int x, int y);
    // The editor for the player's marker of that index, or for a new one at the menu square (-1).
    void OpenEditMarkerWindow(int index);
    // Closes the marker editor, with the Enter button it named.
    static void CloseEditor(KGUI& gui);
    // Removes the tooltip areas the last draw registered.
    void RemoveTooltips();

    // Right click opens the marker menu and Shift shows the hovered square.
    bool menuAllowed = false;
    // Left click walks and the right button drags; clear, the left button drags.
    bool leftClickWalks = false;
    // Quest markers whose icon is LabelIcon are drawn as text labels.
    bool labels = false;

private:
    // The view's left and top square for the current centre, zoom and size.
    struct Origin {
        int left;
        int top;
    };

    Origin ViewOrigin() const;
    void CreateControls();
    void DrawArea(int ax, int ay, float sx, float sy, Origin origin, int& tooltipNumber);
    void DrawMarker(const MinimapMarker& marker, Origin origin, int leftEdge, int& tooltipNumber);
    void DrawCluster(const MinimapCluster& cluster, Origin origin, int& tooltipNumber);
    void DrawPerson(const PersonInfo& person, Origin origin, int& tooltipNumber);
    void DrawLabels(Origin origin);
    void DrawPartyMembers(Origin origin, int& tooltipNumber);
    void DrawCoordinates();
    void DrawCreature(const Outfit& outfit, int x, int y, int areaNumber, int alpha);
    // The screen point of a square, truncated; whether it lies on the control.
    bool SquareOnScreen(int squareX, int squareY, Origin origin, int leftEdge, int& sx, int& sy) const;
    void StartDrag(int mx, int my);
    void StopDrag();

    MinimapStore& store;
    LibraryStore& library;
    // Cleared when the control goes, for the menu and editor that may outlive it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    MinimapControlHooks hooks;
    float zoom = StartZoom;
    Position centre{1125, 1300, 7};
    Position player{0, 0, 0};
    Position hover;
    bool hoverValid = false;
    int mouseX = 0;
    int mouseY = 0;
    Position menuTile;
    bool menuTileValid = false;
    int dragMouseX = 0;
    int dragMouseY = 0;
    Position dragCentre{0, 0, 7};
    bool dragging = false;
    bool followPlayer = false;
    int buttonSet = NoButtons;
    int mode = MarkersMode;
    std::function<bool(const MinimapMarker&)> markerFilter;
    std::function<bool(const MinimapCluster&)> clusterFilter;
    std::function<bool(const PersonInfo&)> personFilter;
    std::vector<MinimapAreaCoord> missing;
    GUILinearLayout* buttonRow = nullptr;
    GUIButton* centreButton = nullptr;
    std::array<std::unique_ptr<Creature>, CreatureDrawers> creatures;
};
