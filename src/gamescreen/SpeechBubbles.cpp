/*
 * Collects spoken messages by place and speaker and draws them as bubbles that grow, rise and
 * fade. Add strips, cuts and wraps the text and bounds each list by dropping old entries. Draw
 * then runs once per frame in a fixed order: expired messages go, Layout measures the lines and
 * advances the size tweens, DrawSpeaker paints from those results, and empty speakers and groups
 * are removed last. Times are in milliseconds on the caller's clock, which must not run backwards.
 */
#include "gamescreen/SpeechBubbles.h"

#include "engine/Color.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/TextPiece.h"
#include "gui/GUITheme.h"

#include <algorithm>

namespace {

constexpr size_t LineLength = 44;
constexpr size_t HardCut = 59;
constexpr int MinLifeMs = 3000;
constexpr int MaxLifeMs = 10000;
constexpr int LifePerCharacterMs = 60;
constexpr int BaseLifeMs = 1000;
constexpr float TweenSeconds = 1.0f;
constexpr int RisePixels = 24;
constexpr int FullAlpha = 230;
constexpr int FadeOutMs = 333;
constexpr int FrameAlpha = 120;
constexpr int ShadowAlpha = 60;
constexpr int FramePadding = 6;
constexpr int FrameExtraHeight = 27;
constexpr int BubbleLift = 24;
const Color NameColour{220, 200, 70, 255};

// Fast at first and slow at the end: halfway through, 1 - 0.5 cubed gives 0.875 of the way.
float EaseOutCubic(float x) {
    float rest = 1 - x;
    return 1 - rest * rest * rest;
}

// Speech shows plain: colour codes, also one cut short at the end, and their ends go.
std::string WithoutColourCodes(const std::string& text) {
    std::string plain;
    for (TextPiece piece : TextPieces(text))
        if (!piece.IsColour() && piece.byte != StartColourCode)
            plain += static_cast<char>(piece.byte);
    return plain;
}

// The widths of the message's lines in the font, measured once per font.
const std::vector<int>& LineWidths(SpeechMessage& message, KFont& font) {
    // The font pointer is the cache key, null meaning not measured yet. The lines must not change
    // after measuring, or the widths go stale.
    if (message.measuredWith != &font) {
        message.widths.clear();
        for (const std::string& line : message.lines)
            message.widths.push_back(font.TextWidth(line));
        message.measuredWith = &font;
    }
    return message.widths;
}

void Retarget(Tween& tween, float target) {
    // An unfinished tween restarts from the value it shows now, so a new target causes no jump in
    // size.
    tween.from = tween.elapsed >= tween.duration ? tween.to : tween.Value();
    tween.to = target;
    tween.duration = TweenSeconds;
    tween.elapsed = 0;
}

Color WithAlpha(Color colour, int alpha) {
    colour.alpha = static_cast<uint8_t>(std::clamp(alpha, 0, 255));
    return colour;
}

void DrawShadowed(KGraphics& graphics, KFont& font, const std::string& text, int x, int y, Color colour,
                  int alpha, int shadowAlpha) {
    Color shadow = WithAlpha(Color{0, 0, 0, 255}, shadowAlpha);
    // The shadow lies one pixel lower and is drawn first, so that the text covers it.
    graphics.DrawText(text, x, y + 1, &shadow, true, &font);
    Color shown = WithAlpha(colour, alpha);
    graphics.DrawText(text, x, y, &shown, true, &font);
}

} // namespace

float Tween::Value() const {
    // Also keeps the division below from dividing by zero.
    if (duration <= 0)
        return to;
    float x = std::clamp(elapsed / duration, 0.0f, 1.0f);
    return from + (to - from) * EaseOutCubic(x);
}

int SpeechMessage::Life() const {
    // 50 characters live 4000 ms; up to 33 get the minimum of 3000 and from 150 on the maximum of
    // 10000. The length is that of the stripped text.
    int64_t life = static_cast<int64_t>(text.size()) * LifePerCharacterMs + BaseLifeMs;
    return static_cast<int>(std::clamp<int64_t>(life, MinLifeMs, MaxLifeMs));
}

std::vector<std::string> SplitTextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string rest = text;
    while (!rest.empty()) {
        if (rest.size() <= LineLength) {
            lines.push_back(rest);
            break;
        }
        size_t cut = LineLength;
        // The search for a space runs forward from 44 and stops at 59, so a line can be longer
        // than LineLength. 100 letters without a space give 59 letters with a hyphen, then 41.
        while (cut < rest.size() && cut < HardCut && rest[cut] != ' ')
            ++cut;
        // No space before the end and the end comes before the hard cut: the rest stays on one
        // line, as with 50 unbroken letters.
        if (cut >= rest.size()) {
            lines.push_back(rest);
            break;
        }
        lines.push_back(rest.substr(0, cut) + (rest[cut] == ' ' ? "" : "-"));
        // The space at the cut stays and begins the next line. Each pass removes at least 44
        // characters, so the loop ends.
        rest = rest.substr(cut);
    }
    return lines;
}

void SpeechBubbles::Add(Position at, const std::string& name, const std::string& text, bool own, uint64_t now) {
    auto group = std::find_if(groups.begin(), groups.end(), [&](const SpeechGroup& g) { return g.at == at; });
    if (group == groups.end()) {
        if (groups.size() >= MaxGroups) {
            // The age of a group is the time it was created; later messages do not renew it, so a
            // long-running conversation can be the one dropped.
            auto older = [](const SpeechGroup& a, const SpeechGroup& b) { return a.since < b.since; };
            groups.erase(std::min_element(groups.begin(), groups.end(), older));
        }
        // Draw spends its line budget in list order, so a new group for the player's own speech
        // goes to the front. A group that already exists keeps its place.
        group = groups.insert(own ? groups.begin() : groups.end(), SpeechGroup{at, {}, now});
    }
    // Lookup uses the shortened name, so names that agree up to MaxNameLength share one speaker.
    std::string shortName = name.substr(0, MaxNameLength);
    auto speaker = std::find_if(group->speakers.begin(), group->speakers.end(),
                                [&](const SpeechSpeaker& s) { return s.name == shortName; });
    if (speaker == group->speakers.end()) {
        if (group->speakers.size() >= MaxSpeakers)
            group->speakers.pop_front();
        // A last layout time of 0 marks a speaker not laid out yet, which Layout checks.
        group->speakers.push_back(SpeechSpeaker{shortName, {}, {}, {}, 0, true});
        speaker = std::prev(group->speakers.end());
    }
    // The first cut bounds the stripping work and leaves room for colour codes; the second bounds
    // what is left to show.
    std::string plain = WithoutColourCodes(text.substr(0, MaxTextLength * 2)).substr(0, MaxTextLength);
    std::vector<std::string> lines = SplitTextLines(plain);
    speaker->messages.push_back({std::move(plain), now, std::move(lines), {}, nullptr});
    while (speaker->messages.size() > MaxMessages)
        speaker->messages.pop_front();
}

void SpeechBubbles::Draw(const MapTextView& view, KFont& font, KGraphics& graphics, GUITheme* theme, uint64_t now) {
    int drawnLines = 0;
    for (SpeechGroup& group : groups) {
        if (group.at.z != view.floor)
            continue;
        for (SpeechSpeaker& speaker : group.speakers) {
            // The subtraction is unsigned, so a start later than now would wrap to a huge age and
            // remove the message at once.
            speaker.messages.remove_if([&](const SpeechMessage& m) { return now - m.start > uint64_t(m.Life()); });
            // Layout runs even for speakers past the line budget, so their tweens keep moving and
            // their widths are ready.
            Layout(speaker, font, now);
            // The budget is checked before a speaker, not within one, so the last one drawn may go
            // over it.
            if (drawnLines < MaxDrawnLines)
                drawnLines += DrawSpeaker(speaker, group.at, view, font, graphics, theme, now);
        }
    }
    // Speech on another floor is dropped here, not hidden: it does not return when the player
    // comes back to that floor.
    for (SpeechGroup& group : groups)
        group.speakers.remove_if(
            [&](const SpeechSpeaker& s) { return group.at.z != view.floor || s.messages.empty(); });
    groups.remove_if([](const SpeechGroup& g) { return g.speakers.empty(); });
}

void SpeechBubbles::Layout(SpeechSpeaker& speaker, KFont& font, uint64_t now) {
    int halfWidth = font.TextWidth(speaker.name) / 2;
    int lines = 0;
    for (SpeechMessage& message : speaker.messages)
        for (int width : LineWidths(message, font)) {
            halfWidth = std::max(halfWidth, width / 2);
            ++lines;
        }
    int height = LineHeight * lines;
    if (speaker.lastLayout == 0) {
        speaker.lastLayout = now;
        speaker.retween = true;
    }
    // Both tweens restart when either target changes, so height and width move together. The exact
    // float comparison works because the targets are converted from the same whole numbers.
    if (speaker.retween || speaker.height.to != float(height) || speaker.halfWidth.to != float(halfWidth)) {
        Retarget(speaker.height, float(height));
        Retarget(speaker.halfWidth, float(halfWidth));
        speaker.retween = false;
    }
    float seconds = float(now - speaker.lastLayout) / 1000.0f;
    speaker.height.elapsed += seconds;
    speaker.halfWidth.elapsed += seconds;
    speaker.lastLayout = now;
}

int SpeechBubbles::DrawSpeaker(const SpeechSpeaker& speaker, Position at, const MapTextView& view, KFont& font,
                               KGraphics& graphics, GUITheme* theme, uint64_t now) {
    struct Shown {
        const SpeechMessage* message;
        int alpha;
    };
    std::vector<Shown> shown;
    int rise = 0;
    int alpha = 0;
    for (const SpeechMessage& message : speaker.messages) {
        int64_t age = static_cast<int64_t>(now - message.start);
        int life = message.Life();
        int64_t remaining = life - age;
        // Full strength until the last 333 ms, then linear: 100 ms left gives 100 * 230 / 333 =
        // 69.
        int a = remaining > FadeOutMs ? FullAlpha : static_cast<int>(std::max<int64_t>(0, remaining * FullAlpha / FadeOutMs));
        if (a < 1)
            continue;
        // The message furthest through its life lifts the whole bubble: 1000 ms of 4000 is 6 of
        // the 24 pixels.
        rise = std::max(rise, static_cast<int>(std::min<int64_t>(age * RisePixels / life, RisePixels)));
        // The strongest message sets the strength of frame and name, so they fade only with the
        // last one.
        alpha = std::max(alpha, a);
        shown.push_back({&message, a});
    }
    if (alpha == 0)
        return 0;
    int height = static_cast<int>(speaker.height.Value());
    int halfWidth = static_cast<int>(speaker.halfWidth.Value());
    // The centre lies a quarter square right of the square's left edge: three squares from the
    // origin at width 32 it is 96 - 8 + 16 = 104, before the view corner and step shift.
    int cx = view.x + (at.x - view.originX) * view.tileWidth - view.tileWidth / 4 + view.tileWidth / 2 - view.ShiftX();
    int by = view.y + (at.y - view.originY - 1) * view.tileHeight - view.ShiftY() - BubbleLift;
    if (theme) {
        // The frame fades in proportion: 230 gives 120, and 115 gives 60.
        uint8_t frameAlpha = static_cast<uint8_t>(std::min(255, alpha * FrameAlpha / FullAlpha));
        uint32_t white = Color{255, 255, 255, frameAlpha}.Value();
        uint32_t black = Color{0, 0, 0, frameAlpha}.Value();
        theme->DrawFrame(&graphics, cx - halfWidth - FramePadding, by - height - FramePadding - rise,
                         2 * halfWidth + 2 * FramePadding, height + FrameExtraHeight, white, white, black, 0, 0);
    }
    int y = by - rise;
    int drawn = 0;
    for (const Shown& entry : shown) {
        const std::vector<std::string>& lines = entry.message->lines;
        const std::vector<int>& widths = entry.message->widths;
        // Drawing goes from the bottom up, so each message's lines are taken last to first, and
        // newer messages stand above older ones.
        for (size_t i = lines.size(); i-- > 0;) {
            if (lines[i].empty())
                continue;
            int width = i < widths.size() ? widths[i] : font.TextWidth(lines[i]);
            DrawShadowed(graphics, font, lines[i], cx - width / 2, y, Color{255, 255, 255, 255}, entry.alpha,
                         entry.alpha * ShadowAlpha / FullAlpha);
            y -= LineHeight;
            ++drawn;
        }
    }
    int nameWidth = font.TextWidth(speaker.name);
    // The name sits at the tweened height, so it glides to its place above the lines when their
    // number changes.
    DrawShadowed(graphics, font, speaker.name, cx - nameWidth / 2, by - height - rise, NameColour, alpha,
                 alpha * ShadowAlpha / FullAlpha);
    // The name counts as a line of the budget too.
    return drawn + 1;
}
