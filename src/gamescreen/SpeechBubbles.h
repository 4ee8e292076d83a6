#pragma once
#include "gamescreen/MapTextView.h"
#include "world/Position.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

class KFont;
class KGraphics;
class GUITheme;

// A value eased from one number to another over a time.
struct Tween {
    float from = 0;
    float to = 0;
    float duration = 0;
    float elapsed = 0;

    float Value() const;
};

struct SpeechMessage {
    std::string text;
    uint64_t start = 0;
    // The text split once when it arrives, and each line's width in the font last laid out with.
    std::vector<std::string> lines;
    std::vector<int> widths;
    const KFont* measuredWith = nullptr;

    // Milliseconds: 60 per character and one second more, held within 3 to 10 seconds.
    int Life() const;
};

struct SpeechSpeaker {
    std::string name;
    std::list<SpeechMessage> messages;
    Tween height;
    Tween halfWidth;
    uint64_t lastLayout = 0;
    bool retween = true;
};

struct SpeechGroup {
    Position at;
    std::list<SpeechSpeaker> speakers;
    // When its first speech came. The list's order is not the age: the own bubble stands first.
    uint64_t since = 0;
};

// Breaks a speech text into lines of about 44 characters: at the first space from the 44th
// character on, or after the 59th with a "-" when no space comes first.
std::vector<std::string> SplitTextLines(const std::string& text);

// The framed bubbles of creatures' speech over map positions: one per speaker and position,
// the speaker's name on top and the newest lines above the older ones. Each message lives a
// time that grows with its length; a bubble grows and shrinks smoothly. Server speech is
// bounded: at most five messages per speaker, and the number of bubbles and speakers is capped
// (oldest first) far above what a real session shows. A text is cut at MaxTextLength
// characters (what the chat line lets a player type, and six lines of a bubble) and a speaker's
// name at MaxNameLength; each frame draws at most MaxDrawnLines lines, the bubbles over that
// waiting for a later frame, so that a flood of speech costs a frame no more than a busy square.
class SpeechBubbles {
public:
    static constexpr size_t MaxMessages = 5;
    static constexpr size_t MaxGroups = 128;
    static constexpr size_t MaxSpeakers = 16;
    static constexpr size_t MaxTextLength = 255;
    static constexpr size_t MaxNameLength = 64;
    static constexpr int MaxDrawnLines = 300;
    static constexpr int LineHeight = 17;

    // The own creature's bubble goes first, so that it is drawn under the others. Colour codes
    // are dropped from the text.
    void Add(Position at, const std::string& name, const std::string& text, bool own, uint64_t now);
    // Drops what has ended, lays out and draws the bubbles of the view's floor and forgets the
    // speech of every other floor.
    void Draw(const MapTextView& view, KFont& font, KGraphics& graphics, GUITheme* theme, uint64_t now);

    std::list<SpeechGroup> groups;

private:
    void Layout(SpeechSpeaker& speaker, KFont& font, uint64_t now);
    // Draws the speaker's bubble and gives the number of its lines drawn.
    int DrawSpeaker(const SpeechSpeaker& speaker, Position at, const MapTextView& view, KFont& font,
                    KGraphics& graphics, GUITheme* theme, uint64_t now);
};
