/*
 * Keeps a bounded list of tips pinned to map squares, draws them as fading boxes and passes each
 * new one to the chat when toChat is set. A tip's progress lies in its start time alone: Draw
 * derives opacity and removal from it, and both a newer tip and a press on the close button end a
 * tip by moving that time back. OnPress and Draw both place boxes through GetScreenPosition, so a
 * press is tested where the box is drawn.
 */
#include "gamescreen/TipMessages.h"

#include "engine/Color.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/SpriteStore.h"
#include "engine/TextPiece.h"
#include "gamescreen/ChatSystem.h"
#include "protocol/ChatChannelNames.h"

#include <algorithm>
#include <utility>

namespace {

// The box sits this far left of the square's centre and above its top edge.
constexpr int BoxLeft = 120;
constexpr int BoxAbove = 75;
constexpr int CloseX = 104;
constexpr int CloseY = 40;
constexpr int CloseWidth = 32;
constexpr int CloseHeight = 19;
constexpr int TitleY = 5;
constexpr int TextY = 20;
constexpr int BoxAlpha = 185;
constexpr int ViewColumns = 27;
constexpr int ViewRows = 15;
constexpr const char* TipSender = "Tip Message";
constexpr uint32_t OpaqueWhite = 0xffffffff;

// The clamp comes before the narrowing to a byte, where a value out of range would wrap.
uint32_t WhiteWithAlpha(float alpha) {
    return Color{255, 255, 255, static_cast<uint8_t>(std::clamp(static_cast<int>(alpha), 0, 255))}.Value();
}

} // namespace

void TipMessages::Add(TipMessage&& tip, uint32_t now) {
    // Set back by 14500 ms, an older tip has 500 of its 15000 ms left. Early in the clock's range
    // the subtraction wraps, and the unsigned age in Draw undoes it.
    for (TipMessage& older : tips)
        older.start = now - FadeOutFromMs;
    tip.start = now;
    if (toChat) {
        // toChat may have taken the contents last time, so these fields are filled again for each
        // tip.
        chatLine.sender = TipSender;
        chatLine.channel = ChannelMain;
        chatLine.type = ChatSystemLine;
        chatLine.text.assign(tip.title, 0, UncutColourLength(tip.title));
        chatLine.text += ' ';
        // Appended before the cuts below, so the chat gets the text whole while the box shows at
        // most 255 bytes.
        chatLine.text += tip.text;
        toChat(std::move(chatLine));
    }
    if (tip.title.size() > MaxTextLength)
        tip.title.resize(MaxTextLength);
    if (tip.text.size() > MaxTextLength)
        tip.text.resize(MaxTextLength);
    if (tips.size() >= MaxTips) {
        // Splicing moves the oldest record to the end without an allocation; filled with the new
        // tip there, it keeps the list ordered oldest first.
        tips.splice(tips.end(), tips, tips.begin());
        // Field by field: a string swap only exchanges the two buffers.
        TipMessage& oldest = tips.back();
        oldest.firstText.swap(tip.firstText);
        oldest.title.swap(tip.title);
        oldest.text.swap(tip.text);
        oldest.x = tip.x;
        oldest.y = tip.y;
        oldest.floor = tip.floor;
        oldest.start = tip.start;
    } else {
        tips.push_back(std::move(tip));
    }
}

void TipMessages::GetScreenPosition(const TipMessage& tip, const MapTextView& view, int& x, int& y) const {
    // For a tip 10 squares right of the origin, with 32-pixel squares and no view offset or shift,
    // x is 320 + 16 - 120 = 216.
    x = (tip.x - view.originX) * view.tileWidth + view.tileWidth / 2 + view.x - view.ShiftX() - BoxLeft;
    y = view.y + (tip.y - view.originY) * view.tileHeight - view.ShiftY() - BoxAbove;
}

bool TipMessages::OnPress(int px, int py, const MapTextView& view, uint32_t now) {
    // The boxes are drawn clipped to the view: beyond it the press is not theirs.
    if (px < view.x || px > view.x + ViewColumns * view.tileWidth || py < view.y ||
        py > view.y + ViewRows * view.tileHeight)
        return false;
    for (TipMessage& tip : tips) {
        int x = 0, y = 0;
        GetScreenPosition(tip, view, x, y);
        if (px < x || px > x + BoxWidth || py < y || py > y + BoxHeight)
            continue;
        // The button covers x + 104 to x + 136 and y + 40 to y + 59, edges included.
        if (px >= x + CloseX && px <= x + CloseX + CloseWidth && py >= y + CloseY && py <= y + CloseY + CloseHeight)
            tip.start = now - FadeOutFromMs;
        // A press beside the button is taken too. Where boxes overlap, the oldest tip takes it.
        return true;
    }
    return false;
}

void TipMessages::Draw(const MapTextView& view, KGraphics& graphics, SpriteStore* sprites, KFont& font, uint32_t now) {
    for (auto tip = tips.begin(); tip != tips.end();) {
        uint32_t age = now - tip->start;
        // Checked before the opacity is worked out, which keeps `shown` from falling below 0.
        if (age >= LifeMs) {
            tip = tips.erase(tip);
            continue;
        }
        // Half opacity comes at age 500 (500 / 1000) and again at 14750 (1 - 250 / 500).
        float shown = 1.0f;
        if (age < FadeInMs)
            shown = float(age) / FadeInMs;
        else if (age > FadeOutFromMs)
            shown = 1.0f - float(age - FadeOutFromMs) / (LifeMs - FadeOutFromMs);
        // Tips of other floors are not drawn, but they age and expire all the same.
        if (tip->floor == view.floor) {
            int x = 0, y = 0;
            GetScreenPosition(*tip, view, x, y);
            graphics.SetClip(float(view.x), float(view.y), float(view.x + ViewColumns * view.tileWidth),
                             float(view.y + ViewRows * view.tileHeight));
            graphics.SetColor(WhiteWithAlpha(shown * BoxAlpha));
            if (sprites)
                graphics.DrawSprite(sprites->GetTexture(BoxSprite), x, y);
            Color text{200, 200, 200, static_cast<uint8_t>(std::clamp(static_cast<int>(shown * 255), 0, 255))};
            graphics.DrawText(tip->title, x + BoxLeft - font.TextWidth(tip->title) / 2, y + TitleY, &text, false, &font);
            graphics.DrawText(tip->text, x + BoxLeft - font.TextWidth(tip->text) / 2, y + TextY, &text, false, &font);
            graphics.SetColor(WhiteWithAlpha(shown * BoxAlpha));
            if (sprites)
                graphics.DrawSprite(sprites->GetTexture(CloseSprite), x + CloseX, y + CloseY);
            // Later drawing must not inherit the tip's faded colour or its clip.
            graphics.SetColor(OpaqueWhite);
            graphics.ResetClip();
        }
        ++tip;
    }
}
