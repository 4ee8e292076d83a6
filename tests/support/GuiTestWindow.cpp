/*
 * Builds the pieces a GUI test needs: plain pictures, graphics files loaded into a window's sprite
 * store, and clicks sent through the GUI. The constructor installs the recording engine and the
 * GUI into the window, then clears the record so that a test sees only its own calls. Both sprite
 * loaders write the same file name in the folder, so a later load replaces the earlier file.
 */
#include "GuiTestWindow.h"

#include "FixedFont.h"

#include "engine/GraphicsFileWriter.h"
#include "engine/SpriteStore.h"
#include "gui/ClassicTheme.h"
#include "gui/GUIControl.h"

#include <gtest/gtest.h>

Image SolidImage(int w, int h, uint32_t colour) {
    Image picture;
    uint8_t* pixels = picture.Allocate(static_cast<uint16_t>(w), static_cast<uint16_t>(h));
    // The bytes go in as blue, green, red, alpha: 0xFF0000FF, opaque red, is stored as 00 00 FF
    // FF.
    for (int i = 0; i < w * h; ++i) {
        pixels[i * 4 + 0] = static_cast<uint8_t>(colour >> 16);
        pixels[i * 4 + 1] = static_cast<uint8_t>(colour >> 8);
        pixels[i * 4 + 2] = static_cast<uint8_t>(colour);
        pixels[i * 4 + 3] = static_cast<uint8_t>(colour >> 24);
    }
    return picture;
}

GuiTestWindow::GuiTestWindow(int width, int height)
    : engine(InstallRecordingEngine(window)), gui(KGUI::Install(window)) {
    window.SetSize(width, height);
    gui.SetTheme(new ClassicTheme);
    engine.Reset();
}

void GuiTestWindow::OpenNativeWindow() {
    window.CreateNativeWindow(false);
}

void LoadSprites(KWindow& window, const TempFolder& folder, const std::vector<Image>& pictures) {
    GraphicsFileWriter writer(1755129600);
    for (const Image& picture : pictures) {
        // A failed ASSERT returns from this function only; the calling test carries on with the
        // failure recorded.
        ASSERT_TRUE(writer.AddSprite(picture));
    }
    ASSERT_TRUE(writer.Save(folder.File("sprites.gfx")));
    // Load must give back the number the writer was built with.
    ASSERT_EQ(window.GetSpriteStore()->Load(folder.File("sprites.gfx")), 1755129600u);
}

void GuiTestWindow::LoadSprites(const std::vector<Image>& pictures) {
    ::LoadSprites(window, folder, pictures);
}

void LoadSpritesAt(KWindow& window, const TempFolder& folder, const std::map<unsigned, Image>& pictures) {
    // rbegin() below needs at least one entry.
    ASSERT_FALSE(pictures.empty());
    GraphicsFileWriter writer(1755129600);
    // One encoded transparent pixel serves every gap, so high ids cost no encoding each.
    std::vector<uint8_t> gap = EncodeSpriteImage(SolidImage(1, 1, 0));
    // Sprites are numbered by their order in the file, so each id up to the highest needs an
    // entry: pictures at 3 and 5 put gaps at 1, 2 and 4. Ids start at 1, so a picture at 0 would
    // not be written.
    for (unsigned id = 1; id <= pictures.rbegin()->first; ++id) {
        auto found = pictures.find(id);
        if (found == pictures.end())
            writer.AddPayload(1, 1, gap);
        else
            ASSERT_TRUE(writer.AddSprite(found->second));
    }
    ASSERT_TRUE(writer.Save(folder.File("sprites.gfx")));
    ASSERT_EQ(window.GetSpriteStore()->Load(folder.File("sprites.gfx")), 1755129600u);
}

void GuiTestWindow::LoadSpritesAt(const std::map<unsigned, Image>& pictures) {
    ::LoadSpritesAt(window, folder, pictures);
}

void GuiTestWindow::UseFixedWidthFont(int glyphWidth) {
    InstallFixedFont(window, glyphWidth);
    engine.Reset();
}

bool GuiTestWindow::Click(int id) {
    GUIControl* control = gui.FindControl(id);
    if (!control)
        return false;
    Click(*control);
    return true;
}

void GuiTestWindow::Click(GUIControl& control) {
    // A control at x 100 with a requested width of 50 is clicked at 125.
    int x = control.x + control.requestedWidth / 2;
    int y = control.y + control.requestedHeight / 2;
    gui.OnMouseMove(x, y);
    gui.Draw();
    gui.OnMouseDown(x, y, 0);
    gui.OnMouseUp(x, y, 0);
}
