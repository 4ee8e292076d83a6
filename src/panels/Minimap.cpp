/*
 * Builds the body of the map window on the first relayout, then places the map, four icon buttons
 * and the world map button from the dialog's current position on each update while the window is
 * not minimised. Floor and zoom clicks go straight to the map control, and the world map click
 * goes to a callback. Rendering paints only the frames, the map's background and its border, using
 * the same margins as the layout, so the two must change together.
 */
#include "panels/Minimap.h"

#include "engine/KGraphics.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUITheme.h"
#include "gui/KGUI.h"

namespace {

constexpr int ButtonX[4] = {8, 26, 51, 69};
constexpr int ButtonIcons[4] = {MinimapControl::FloorDownButtonIcon, MinimapControl::FloorUpButtonIcon,
                                MinimapControl::ZoomOutButtonIcon, MinimapControl::ZoomInButtonIcon};
constexpr uint32_t MapBackground = 0xff000000;
// The frames behind the button groups: left, width (0: to the window's width less 100).
constexpr int FrameLeft[3] = {7, 50, 93};
constexpr int FrameWidth[3] = {38, 38, 0};
constexpr int LastFrameWidthLess = 100;
constexpr int FramesAboveBottom = 37;
constexpr int FrameHeight = 20;

} // namespace

void Minimap::FixControls() {
    // Without a dialog nothing is marked as built, so a later Relayout tries again.
    if (controlsBuilt || !dialog)
        return;
    controlsBuilt = true;
    map = new MinimapControl(store, library);
    map->SetZoom(MinimapControl::StartZoom);
    map->leftClickWalks = true;
    map->SetFollowPlayer(true);
    // The hooks are handed over here, so the owner has to fill them in before the first relayout.
    map->SetHooks(hooks);
    map->SetMarkerLayer(MinimapControl::CentreButton);
    map->SetSize(dialog->requestedWidth - MapWidthLess, dialog->requestedHeight - MapHeightLess);
    dialog->AddChild(map, true);
    // The order matches ButtonIcons and ButtonX, because one index picks the action, the icon and
    // the place of a button.
    void (MinimapControl::*actions[4])() = {&MinimapControl::FloorDown, &MinimapControl::FloorUp,
                                            &MinimapControl::ZoomOut, &MinimapControl::ZoomIn};
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i] = new GUIButton;
        buttons[i]->SetIcon(ButtonIcons[i]);
        buttons[i]->onClick = [this, action = actions[i]](int, int) { (map->*action)(); };
        dialog->AddChild(buttons[i], true);
    }
    worldMapButton = new GUIButton;
    worldMapButton->SetText("Map");
    worldMapButton->onClick = [this](int, int) {
        if (onOpenWorldMap)
            onOpenWorldMap();
    };
    dialog->AddChild(worldMapButton, true);
}

float Minimap::GetZoom() const {
    return map ? map->GetZoom() : 1.0f;
}

void Minimap::SetZoom(float zoom) {
    if (map)
        map->SetZoom(zoom);
}

void Minimap::Relayout() {
    FixControls();
    GUIDialog* inTree = GetDialog();
    if (!inTree || !map)
        return;
    int x = inTree->x, y = inTree->y, w = inTree->requestedWidth, h = GetRestoredHeight();
    map->SetRect(x + MapLeft, y + MapTop, w - MapWidthLess, h - MapHeightLess);
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->SetRect(x + ButtonX[i], y + h - ButtonsAboveBottom, ButtonSize, ButtonSize);
    worldMapButton->SetRect(x + WorldMapButtonLeft, y + h - ButtonsAboveBottom, w - WorldMapButtonWidthLess,
                            ButtonSize);
}

// The columns move the dialog without telling the window: the body follows every frame.
void Minimap::InternalUpdate() {
    if (!IsMinimized())
        Relayout();
}

void Minimap::SetMinimized(bool value) {
    SideWindow::SetMinimized(value);
    // The window can be minimised before its body exists, when the map and button pointers are
    // still null.
    if (!controlsBuilt)
        return;
    for (GUIButton* button : buttons)
        button->SetFlag(GUIControlFlag::Hidden, value);
    worldMapButton->SetFlag(GUIControlFlag::Hidden, value);
    map->SetFlag(GUIControlFlag::Hidden, value);
    // The map otherwise drops its hover areas only in its next Draw or its destructor, so hiding
    // it needs this explicit call.
    if (value)
        map->RemoveTooltips();
}

void Minimap::InternalRender() {
    GUIDialog* shown = DrawnDialog();
    if (!shown)
        return;
    KGraphics* graphics = shown->GetGraphics();
    int x = shown->x, y = shown->y, w = shown->requestedWidth, h = shown->requestedHeight;
    GUIStyle style = shown->GetStyle();
    if (gui && gui->theme)
        for (int i = 0; i < 3; ++i) {
            // The last frame stretches with the window: a width of 200 gives 100.
            int frameWidth = FrameWidth[i] ? FrameWidth[i] : w - LastFrameWidthLess;
            gui->theme->DrawFrame(graphics, x + FrameLeft[i], y + h - FramesAboveBottom, frameWidth, FrameHeight,
                                  style.lightColor, style.darkColor, 0, 0, 0);
        }
    graphics->FillRect(MapBackground, x + MapLeft, y + MapTop, w - MapWidthLess, h - MapHeightLess);
    graphics->FillRect(style.darkColor, x + MapLeft - 1, y + MapTop - 1, w - MapWidthLess + 2, 1);
    graphics->FillRect(style.darkColor, x + MapLeft - 1, y + MapTop, 1, h - MapHeightLess + 1);
    // The row just under the map: MapTop + h - MapHeightLess is 26 + h - 69, which is h - 43.
    graphics->FillRect(style.lightColor, x + MapLeft, y + h - 43, w - MapWidthLess + 1, 1);
    graphics->FillRect(style.lightColor, x + w - MapLeft, y + MapTop, 1, h - MapHeightLess);
}
