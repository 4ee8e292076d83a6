#pragma once

#include "RecordingGraphicsEngine.h"

#include "TempFolder.h"

#include "engine/Image.h"
#include "engine/KWindow.h"
#include "gui/KGUI.h"

#include <cstdint>
#include <map>
#include <vector>

class GUIControl;

// A w by h picture of one colour (0xAABBGGRR).
Image SolidImage(int w, int h, uint32_t colour);

// Writes a graphics file holding these pictures as sprites 1, 2, ... into the folder and loads it
// into the window's store.
void LoadSprites(KWindow& window, const TempFolder& folder, const std::vector<Image>& pictures);

// The same with each picture at its own sprite id and a transparent pixel in the gaps.
void LoadSpritesAt(KWindow& window, const TempFolder& folder, const std::map<unsigned, Image>& pictures);

// A main window without an operating-system window, drawing into a recording engine, with a
// classic theme installed: enough to build, route and draw a GUI tree in a test.
class GuiTestWindow {
public:
    explicit GuiTestWindow(int width = 800, int height = 600);

    // Opens the operating-system window (SDL's dummy driver in tests), which cursors and the
    // calls deferred to after the event pump need.
    void OpenNativeWindow();
    // Loads a graphics file holding these pictures as sprites 1, 2, ... into the window's store.
    void LoadSprites(const std::vector<Image>& pictures);
    // The same with each picture at its own sprite id and a transparent pixel in the gaps.
    void LoadSpritesAt(const std::map<unsigned, Image>& pictures);
    // Installs the fixed-width font (see FixedFont.h) and forgets the calls that made it, so that
    // text is measured and only its glyph batches are recorded.
    void UseFixedWidthFont(int glyphWidth);
    // A left click at the middle of the control with that id, after a frame that shows the
    // pointer there, as a player clicks; false when there is no such control.
    bool Click(int id);
    void Click(GUIControl& control);

    KWindow window;
    RecordingGraphicsEngine& engine;
    KGUI& gui;

private:
    TempFolder folder;
};
