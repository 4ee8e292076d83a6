/*
 * Brings up a window with a GUI, draws single frames and reads their pixels back. The constructor
 * sets `ready`, which must be true before Frame is used; At and Count then work on the picture
 * Frame returned.
 */
#include "SoftwareWindow.h"

#include "FixedFont.h"
#include "GuiTestWindow.h"
#include "WindowPixels.h"

#include "engine/KGraphics.h"
#include "gui/GUIControl.h"
#include "gui/GUIStyle.h"
#include "gui/GUITheme.h"

SoftwareWindow::SoftwareWindow(int width, int height, const std::map<unsigned, Image>& sprites)
    : gui(KGUI::Install(window)) {
    window.SetInitialSize(width, height);
    ready = window.CreateNativeWindow(false) && window.CreateGraphicsEngine(3);
    // The font and sprites are installed only once the window has its graphics engine.
    if (!ready)
        return;
    InstallFixedFont(window);
    if (!sprites.empty())
        LoadSpritesAt(window, folder, sprites);
}

void SoftwareWindow::UseTheme(GUITheme* theme, uint32_t light, uint32_t dark) {
    gui.SetTheme(theme);
    // Starting from the root's present style keeps its other values when it is handed down.
    GUIStyle style = gui.root->GetStyle();
    style.lightColor = light;
    style.darkColor = dark;
    gui.root->SetStyleRecursive(style);
}

std::vector<uint32_t> SoftwareWindow::Frame(const std::function<void()>& after) {
    KGraphics& graphics = *window.GetGraphics();
    if (!graphics.BeginScene())
        return {};
    graphics.Clear(0xff000000);
    gui.Draw();
    if (after)
        after();
    // Read before Present, after which the renderer's back buffer is no longer dependable.
    std::vector<uint32_t> picture = WindowPixels(window);
    graphics.Present();
    return picture;
}

uint32_t SoftwareWindow::At(const std::vector<uint32_t>& picture, int x, int y) const {
    // Rows follow one another: at width 100, (3, 2) is index 203. An index past the end throws.
    return picture.at(static_cast<size_t>(y) * window.GetWidth() + x);
}

int SoftwareWindow::Count(const std::vector<uint32_t>& picture, int x, int y, int w, int h, uint32_t colour) const {
    int count = 0;
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column)
            count += At(picture, column, row) == colour;
    return count;
}
