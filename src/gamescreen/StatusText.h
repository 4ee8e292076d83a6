#pragma once
#include "gamescreen/SpeechBubbles.h"
#include "gamescreen/TextFade.h"
#include "world/Position.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

class GameScreen;
class KFont;

// The short-lived texts over the map view: the status line near its bottom (a path not found,
// a step refused), the timed lines in its lower part (chat lines also shown on screen) and the
// centred announcement text. One instance, made on first use and kept until the program ends;
// it draws only while a game screen exists.
class StatusText {
public:
    static constexpr uint32_t StatusColor = 0xfff1efec;
    static constexpr uint32_t LineColor = 0xffdcd8cf;
    static constexpr uint32_t GreenLineColor = 0xff82ff82;
    static constexpr uint32_t AnnouncementColor = 0xff00dc00;
    static constexpr uint32_t BroadcastColor = 0xff0080ff;
    static constexpr int ShowMs = 2000;
    static constexpr int LineMs = 4000;
    static constexpr int MaxTimedEntries = 4;
    static constexpr int LineSpacing = 15;
    // The centred text shows this long, fading in and out, a quarter of the way down the view.
    static constexpr int CenteredMs = 5000;
    // A server's text on screen is cut to this many bytes (what the chat line lets a player
    // type) and wraps to at most MaxTextLines lines, as speech is: the lines are drawn outlined
    // every frame, so a 64 KB line would cost hundreds of lines a frame.
    static constexpr size_t MaxTextLength = 255;
    static constexpr size_t MaxTextLines = 8;
    // The map view is this many squares wide and high.
    static constexpr int ViewColumns = 27;
    static constexpr int ViewRows = 15;

    // Where the map view lies on screen.
    struct MapView {
        int x = 0;
        int y = 0;
        int tileWidth = 32;
        int tileHeight = 32;
    };

    static StatusText* Instance();
    // The game screen it draws over, from its making to its end; none between two. What a
    // screen showed goes with it: a session begun soon after shows none of the last one's speech,
    // status line, timed or centred lines at the same squares.
    void SetScreen(GameScreen* current) { screen = current; }
    void ForgetScreen(const GameScreen* gone);

    // The text's first MaxTextLength bytes wrapped to width, at most MaxTextLines lines of them.
    static std::vector<std::string> ScreenLines(KFont& font, int width, const std::string& text);

    // Shows the text (its first MaxTextLength bytes) on the status line for two seconds; the
    // same text still showing is left running, another one replaces it at once.
    void Show(const std::string& text);
    // Adds an entry of timed lines, ScreenLines of the view's width; the oldest goes when more
    // than four would remain. Nothing happens without a game screen.
    void AddLine(const std::string& text);
    void AddLine(const std::string& text, KFont& font, int viewWidth);
    void ShowAnnouncementText(const std::string& text);
    void ShowBroadcastText(const std::string& text);
    void SetCenteredText(const std::string& text, uint32_t color);
    // A creature's speech in a bubble over its square.
    void AddSpeech(Position at, const std::string& name, const std::string& text);

    // After the map: the speech bubbles, the status line and the centred text, over the game
    // screen's map view.
    void Draw();
    void Draw(const MapView& view, KFont& font, int messageType, uint32_t now);
    // The centred lines, each centred on the view; `ticks` is KWindow::GetTicks.
    void DrawCentered(const MapView& view, KFont& font, uint32_t ticks);
    // After the GUI tree: the timed lines; entries whose time is up are removed here.
    void DrawLines();
    void DrawLines(const MapView& view, KFont& font, int messageType, uint32_t now);

    SpeechBubbles speech;
    TextFade status{{}, 0, 4000};
    std::list<TimedLines> timedLines;
    std::vector<std::string> centeredLines;
    uint32_t centeredColor = 0xff000000;
    // KWindow::GetTicks when the centred text was set.
    uint32_t centeredStart = 0;

private:
    StatusText() = default;
    // Runs `use` with the game screen's view, the default font and the message type; nothing
    // happens without a game screen or a font.
    void WithGameView(const std::function<void(const MapView&, KFont&, int)>& use);

    GameScreen* screen = nullptr;
};
