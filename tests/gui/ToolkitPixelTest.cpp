/*
 * Opens a message box in a real window, draws it with the software renderer and looks at single
 * pixels of the result. The window, engine, sprites and font are set up in that order, then theme
 * and style, then the box. One frame is drawn and copied into a Screen, and the checks after that
 * read only this copy and the controls' positions.
 */
#include "DemoGraphicsFile.h"

#include "engine/FontRegistry.h"
#include "engine/GraphicsEngine.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SDLGraphicsEngine.h"
#include "engine/SpriteStore.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIText.h"
#include "gui/KGUI.h"
#include "gui/ModernTheme.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int screenWidth = 400;
constexpr int screenHeight = 300;
// Red is the lowest byte, so this reads back as 0x10, 0x20, 0x40.
constexpr uint32_t backdrop = 0xff402010;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// GoogleTest uses this to show both colours when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// One frame of the software renderer, read back.
class Screen {
public:
    explicit Screen(SDL_Renderer* renderer) : pixels(screenWidth * screenHeight * 4) {
        SDL_Rect area{0, 0, screenWidth, screenHeight};
        // This format keeps red in the lowest byte, so on a little-endian machine the bytes lie as
        // red, green, blue, alpha, the order At relies on.
        SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ABGR8888, pixels.data(), screenWidth * 4);
    }

    // Does no range check; x and y have to lie on the screen.
    Rgb At(int x, int y) const {
        const uint8_t* p = &pixels[(y * screenWidth + x) * 4];
        return {p[0], p[1], p[2]};
    }

    // Whether some pixel of the rectangle is at least this bright in every channel: text is there.
    bool HasBrightPixel(int x, int y, int w, int h, int level) const {
        for (int py = y; py < y + h; ++py) {
            for (int px = x; px < x + w; ++px) {
                Rgb c = At(px, py);
                if (c.r >= level && c.g >= level && c.b >= level) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    std::vector<uint8_t> pixels;
};

// The toolkit's message box is a dialog with a title, a label and a button: drawn with the demo
// graphics file's skin and font on the software renderer, its parts land where they belong.
TEST(ToolkitPixels, MessageBoxInTheDemoSkinAndFont) {
    KWindow window;
    KGUI& gui = KGUI::Install(window);
    window.SetInitialSize(screenWidth, screenHeight);
    ASSERT_TRUE(window.CreateNativeWindow(false));
    ASSERT_TRUE(window.CreateGraphicsEngine(3));
    ASSERT_GT(window.GetSpriteStore()->Load(DemoGraphicsPath()), 1755129599u);
    ApplyFont(window, FontRegistry().front());

    gui.SetTheme(new ModernTheme);
    // Set before the box is opened. Its third and fourth values, 0x3c and 0x0a, are the light and
    // dark lines looked for below.
    gui.root->SetStyleRecursive({14557, 0, 0xff3c3c3c, 0xff0a0a0a, 0x00000000, 0xffc8c8c8});
    gui.ShowMessageBox("Toolkit", "Hello there");

    KGraphics& graphics = *window.GetGraphics();
    ASSERT_TRUE(graphics.BeginScene());
    graphics.Clear(backdrop);
    gui.Draw();
    // Read before Present, because SDL does not promise the back buffer's content after
    // presenting.
    Screen screen(static_cast<SDLGraphicsEngine*>(window.GetGraphicsEngine())->GetRenderer());
    graphics.Present();

    const Rgb backdropRgb{0x10, 0x20, 0x40};
    const Rgb light{0x3c, 0x3c, 0x3c};
    const Rgb dark{0x0a, 0x0a, 0x0a};
    // The box is 270 pixels wide and centred: it starts at 65 and its right edge is at 65 + 269 =
    // 334.
    const int bx = screenWidth / 2 - 135;
    const int by = screenHeight / 2 - 100;

    EXPECT_EQ(screen.At(10, 10), backdropRgb) << "outside the dialog";
    EXPECT_EQ(screen.At(bx + 1, by), light) << "top outline of the dialog frame";
    EXPECT_EQ(screen.At(bx + 269, by + 50), dark) << "right outline of the dialog frame";
    EXPECT_NE(screen.At(bx + 30, by + 90), backdropRgb) << "the skin fills the dialog";
    EXPECT_EQ(screen.At(bx + 50, by + 18), dark) << "line under the title strip";
    // The style's 0xc8 passes the 0xb0 asked for here, while the frame lines stay at 0x3c or
    // below. Areas that must be empty use the lower limit 0x80, so fainter glyph edges would be
    // noticed too.
    EXPECT_TRUE(screen.HasBrightPixel(bx + 2, by + 2, 266, 16, 0xb0)) << "the title";
    EXPECT_FALSE(screen.HasBrightPixel(bx + 2, by + 20, 266, 8, 0x80))
        << "nothing bright between title and text";
    EXPECT_EQ(screen.At(bx + 20, by + 28), dark) << "sunken panel behind the text";

    GUIText* text = dynamic_cast<GUIText*>(gui.FindControl(65537));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(screen.HasBrightPixel(text->x, text->y, text->width, 18, 0xb0)) << "the text";
    // The searched strip ends two pixels before the text begins.
    EXPECT_FALSE(screen.HasBrightPixel(bx + 10, text->y, text->x - bx - 12, 18, 0x80))
        << "the text is centred";

    GUIButton* close = dynamic_cast<GUIButton*>(gui.FindControl(65538));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(screen.At(close->x + 10, close->y), light) << "button outline";
    EXPECT_EQ(screen.At(close->x + 10, close->y + 1), dark) << "button inner line";
    EXPECT_TRUE(screen.HasBrightPixel(close->x + 20, close->y + 4, 60, 17, 0xb0)) << "the button label";
    EXPECT_FALSE(screen.HasBrightPixel(close->x + 3, close->y + 3, 12, 19, 0x80)) << "the label is centred";
}

} // namespace
