/*
 * Paints the pictures used around dialogs: a code device, a three-frame bug, a banner ribbon and
 * an open book. Each function fills its own canvas from back to front with fixed pixel coordinates
 * and returns the finished image, sharing no state with the others.
 */
#include "DialogArt.h"

#include "Canvas.h"

#include <cmath>

Image MakeAuthenticatorIcon() {
    Canvas c(32, 32);
    const Rgba body{40, 44, 52, 255}, edge{200, 204, 212, 255}, screen{24, 120, 200, 255}, digit{240, 244, 250, 255};
    c.FillRoundedRect(7, 1, 18, 30, 3, edge);
    c.FillRoundedRect(8.5f, 2.5f, 15, 27, 2, body);
    c.FillRect(10, 6, 12, 18, screen);
    // Three pairs of digits as bars: the code.
    for (int row = 0; row < 3; ++row)
        for (int pair = 0; pair < 2; ++pair)
            c.FillRect(11 + pair * 6, 9 + row * 5, 4, 2, digit);
    c.FillCircle(16, 27, 1.3f, edge);
    return c.ToImage();
}

Image MakeBugIcon(int frame) {
    Canvas c(26, 26);
    const Rgba shell{200, 60, 40, 255}, dark{30, 24, 22, 255}, spot{20, 16, 14, 255};
    // The legs swing by a few pixels from frame to frame.
    float swing = static_cast<float>((frame % 3) - 1) * 2.0f;
    for (int side : {-1, 1})
        for (int leg = 0; leg < 3; ++leg) {
            float y = 9.0f + static_cast<float>(leg) * 5.0f;
            // The middle leg swings against its neighbours: in frame 0 the tips lie at y = 5, 14
            // and 15, in frame 2 at 9, 10 and 19.
            float reach = leg == 1 ? -swing : swing;
            c.Line(13, y, 13 + static_cast<float>(side) * 11, y - 2 + reach, 1.4f, dark);
        }
    c.FillCircle(13, 5, 3.5f, dark);
    // Painted after the legs, which start at the body's centre line, so their inner ends are
    // hidden.
    c.FillCircle(13, 15, 8, shell);
    c.Line(13, 7, 13, 23, 1.2f, dark);
    for (Point p : {Point{9.5f, 12}, Point{16.5f, 12}, Point{10, 18}, Point{16, 18}})
        c.FillCircle(p.x, p.y, 1.6f, spot);
    return c.ToImage();
}

Image MakeBannerRibbon() {
    Canvas c(512, 128);
    const Rgba gold{214, 170, 72, 255};
    for (int y = 0; y < 128; ++y) {
        // Darkest in the middle row, fading out towards the top and the bottom.
        float distance = std::fabs(static_cast<float>(y) - 63.5f) / 64.0f;
        // The square keeps the middle dense and drops faster near the edges: alpha is 169 in rows
        // 63 and 64, 128 in row 32 and 2 in row 0.
        auto alpha = static_cast<uint8_t>(170 * (1 - distance * distance));
        c.FillRect(0, y, 512, 1, {12, 10, 8, alpha});
    }
    c.Line(32, 20, 480, 20, 1.5f, WithAlpha(gold, 180));
    c.Line(32, 108, 480, 108, 1.5f, WithAlpha(gold, 180));
    return c.ToImage();
}

Image MakeOpenBook() {
    Canvas c(500, 300);
    const Rgba cover{96, 52, 30, 255};
    const Rgba paper{236, 224, 190, 255};
    const Rgba ruling{200, 184, 150, 255};
    c.FillRoundedRect(0, 0, 500, 300, 10, cover);
    // The two pages mirror each other about the spine at x = 250, and so do the rulings below;
    // shift both sides together.
    c.FillRoundedRect(8, 6, 238, 284, 4, paper);
    c.FillRoundedRect(254, 6, 238, 284, 4, paper);
    // The gutter darkens towards the spine.
    for (int i = 0; i < 10; ++i) {
        auto alpha = static_cast<uint8_t>(90 - i * 9);
        c.FillRect(236 + i, 6, 1, 284, {120, 100, 70, alpha});
        c.FillRect(263 - i, 6, 1, 284, {120, 100, 70, alpha});
    }
    c.Line(250, 4, 250, 296, 2.0f, Mix(cover, {0, 0, 0, 255}, 0.4f));
    // Faint page rulings under the writing, and a line above the page labels.
    for (float y = 30; y < 240; y += 14) {
        c.Line(24, y, 228, y, 0.6f, WithAlpha(ruling, 120));
        c.Line(272, y, 476, y, 0.6f, WithAlpha(ruling, 120));
    }
    c.Line(24, 250, 228, 250, 1.0f, ruling);
    c.Line(272, 250, 476, 250, 1.0f, ruling);
    return c.ToImage();
}
