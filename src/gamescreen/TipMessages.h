#pragma once
#include "gamescreen/MapTextView.h"
#include "protocol/ChatMessage.h"
#include "protocol/TipMessage.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>

class KFont;
class KGraphics;
class SpriteStore;

// The tips on screen, oldest first. A new tip ends every older one within half a second, so
// at most one shows fully; every tip is also written to the chat's "Main" channel.
class TipMessages {
public:
    static constexpr uint32_t LifeMs = 15000;
    static constexpr uint32_t FadeInMs = 1000;
    static constexpr uint32_t FadeOutFromMs = 14500;
    static constexpr int BoxWidth = 241;
    static constexpr int BoxHeight = 66;
    static constexpr int BoxSprite = 5722;
    static constexpr int CloseSprite = 5724;
    // Tips cut short still wait out their fade; a flood of them is capped, oldest first.
    static constexpr size_t MaxTips = 32;
    // The first bytes of a tip's title and text kept on screen (the chat line has its own bound):
    // every tip is measured and drawn every frame of its life.
    static constexpr size_t MaxTextLength = 255;

    // Where the chat line goes; it may take the line. Empty in tests that do not look at it.
    std::function<void(ChatMessage&&)> toChat;

    // Takes the tip; what is left in `tip` is unspecified, for the caller to fill again. Once
    // MaxTips are kept, the oldest one's record takes the new tip and hands its room back.
    void Add(TipMessage&& tip, uint32_t now);
    // True when the press lies on a tip's box inside the view, whatever the tip's floor; on its
    // close button the tip fades out.
    bool OnPress(int px, int py, const MapTextView& view, uint32_t now);
    // Removes tips whose time is up and draws those of the view's floor.
    void Draw(const MapTextView& view, KGraphics& graphics, SpriteStore* sprites, KFont& font, uint32_t now);
    void GetScreenPosition(const TipMessage& tip, const MapTextView& view, int& x, int& y) const;
    const std::list<TipMessage>& GetTips() const { return tips; }

private:
    std::list<TipMessage> tips;
    // The chat line of each tip, filled in place so that its text keeps its room.
    ChatMessage chatLine;
};
