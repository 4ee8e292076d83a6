#include "gamescreen/AnimatedTexts.h"

#include "engine/Color.h"
#include "engine/GraphicsEngine.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"

#include <algorithm>

namespace {

// A popping text is drawn once into the capture area and scaled from there.
constexpr int CaptureInset = 2;
constexpr int CaptureHeight = 22;
constexpr int CaptureMiddle = 9;
constexpr uint32_t OpaqueWhite = 0xffffffff;

} // namespace

uint32_t AnimatedTexts::KindColour(int kind) {
    switch (kind) {
    case 1:
        return 0xff1414dc;
    case 2:
        return 0xffffffff;
    case 3:
        return 0xff14dc14;
    case 4:
        return 0xffcd6932;
    default:
        return 0xff000000;
    }
}

float AnimatedTexts::PopScale(int age) {
    if (age >= PopMs)
        return 1.0f;
    float u = float(age) / PopMs;
    return 0.8f + 2.2f * u - 2.0f * u * u;
}

void AnimatedTexts::Add(int x, int y, int kind, const std::string& text, uint32_t now) {
    uint32_t start = now;
    // Texts over one square start in the order they were added, so the newest of them, found
    // from the back, starts latest.
    auto latest = std::find_if(texts.rbegin(), texts.rend(),
                               [x, y](const AnimatedText& other) { return other.x == x && other.y == y; });
    if (latest != texts.rend() && latest->start > 0 && int32_t(now - latest->start) < StaggerMs)
        start = latest->start + StaggerMs;
    if (texts.size() < MaxTexts) {
        texts.push_back({x, y, start, text.substr(0, MaxTextLength), KindColour(kind)});
        return;
    }
    // The oldest text goes; its node and room serve the new one.
    texts.splice(texts.end(), texts, texts.begin());
    AnimatedText& reused = texts.back();
    reused.x = x;
    reused.y = y;
    reused.start = start;
    reused.text.assign(text, 0, MaxTextLength);
    reused.colour = KindColour(kind);
}

void AnimatedTexts::Draw(const MapTextView& view, KGraphics& graphics, KFont& defaultFont, KFont& font,
                         uint32_t now) {
    for (auto entry = texts.begin(); entry != texts.end();) {
        int age = static_cast<int32_t>(now - entry->start);
        if (age >= LifeMs) {
            entry = texts.erase(entry);
            continue;
        }
        if (age < 0) {
            ++entry;
            continue;
        }
        int width = defaultFont.TextWidth(entry->text);
        int x = (entry->x - view.originX) * view.tileWidth + view.tileWidth / 3 + view.x - view.ShiftX() - width / 2;
        int y = (entry->y - view.originY) * view.tileHeight + view.tileHeight / 3 + view.y - view.ShiftY() -
                age / RiseMsPerPixel;
        if (age >= FadeFromMs)
            entry->colour = (entry->colour & 0x00ffffffu) | uint32_t(LifeMs - age) << 24;
        Color colour = Color::FromValue(entry->colour);
        float scale = PopScale(age);
        if (scale == 1.0f) {
            graphics.DrawText(entry->text, x, y, &colour, true, &font);
        } else {
            int drawnWidth = font.TextWidth(entry->text);
            int capturedWidth = drawnWidth + 2 * CaptureInset;
            // Only the captured area is shown: what would be drawn past it (the lines of a long
            // text) is not sent, and leaves no more of the capture to clear.
            graphics.BeginCapture();
            graphics.SetClip(0, 0, static_cast<float>(std::min(capturedWidth, GraphicsEngine::CaptureSize)),
                             CaptureHeight);
            graphics.DrawText(entry->text, CaptureInset, CaptureInset, &colour, true, &font);
            graphics.ResetClip();
            graphics.EndCapture();
            graphics.SetColor((OpaqueWhite & 0x00ffffffu) | uint32_t(std::min<int>(255, colour.alpha)) << 24);
            int scaledWidth = static_cast<int>(capturedWidth * scale);
            int scaledHeight = static_cast<int>(CaptureHeight * scale);
            graphics.DrawCapture(x + drawnWidth / 2 - scaledWidth / 2, y + CaptureMiddle - scaledHeight / 2, scaledWidth,
                                 scaledHeight, capturedWidth, CaptureHeight);
            graphics.SetColor(OpaqueWhite);
        }
        ++entry;
    }
}
