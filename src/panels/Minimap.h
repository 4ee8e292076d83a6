#pragma once
#include "panels/MinimapControl.h"
#include "panels/SideWindow.h"

#include <array>
#include <functional>

class GUIButton;
class LibraryStore;
class MinimapStore;

// The "Minimap" side window: a small map that follows the player (left click walks there, the
// right button drags the view), buttons for floor and zoom, and "Map", which opens the world map.
// The body is built on the first relayout.
class Minimap : public SideWindow {
public:
    static constexpr int MapLeft = 8;
    static constexpr int MapTop = 26;
    // Width and height the window keeps around the map.
    static constexpr int MapWidthLess = 16;
    static constexpr int MapHeightLess = 69;
    static constexpr int ButtonSize = 18;
    static constexpr int ButtonsAboveBottom = 36;
    static constexpr int WorldMapButtonLeft = 94;
    static constexpr int WorldMapButtonWidthLess = 102;
    // The zoom is saved as this many times itself.
    static constexpr float SavedZoomFactor = 4.0f;

    Minimap(int windowId, MinimapStore& store, LibraryStore& library)
        : SideWindow(windowId), store(store), library(library) {}

    // Builds the map and its buttons the first time; later calls do nothing.
    void FixControls();
    // The map's zoom; 1 before the map exists.
    float GetZoom() const;
    // Forwarded to the map once it exists.
    void SetZoom(float zoom);
    MinimapControl* GetMap() const { return map; }
    GUIButton* GetButton(size_t index) const { return index < buttons.size() ? buttons[index] : nullptr; }
    GUIButton* GetWorldMapButton() const { return worldMapButton; }

    void Relayout() override;
    void InternalUpdate() override;

    // Given to the map when it is built.
    MinimapControlHooks hooks;
    // What "Map" does: the game screen opens the world map.
    std::function<void()> onOpenWorldMap;

protected:
    void SetMinimized(bool value) override;
    void InternalRender() override;

private:
    MinimapStore& store;
    LibraryStore& library;
    bool controlsBuilt = false;
    MinimapControl* map = nullptr;
    // Floor down, floor up, zoom out, zoom in.
    std::array<GUIButton*, 4> buttons{};
    GUIButton* worldMapButton = nullptr;
};
