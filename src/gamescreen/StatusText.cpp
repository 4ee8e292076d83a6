/*
 * Holds the short-lived texts over the map view and paints them: speech bubbles, the status line,
 * the timed lines and the centred text. The setters store text already cut and, where a font is at
 * hand, wrapped, so that a frame measures and draws short lines. WithGameView stands between the
 * public calls without a view and the overloads that take one, and drops the call when there is
 * nothing to draw on. Three clocks are in use: Clock::Now for the status and timed lines,
 * KWindow::GetTicks for the centred text and KWindow::GetTimeMs for speech; a start time must be
 * compared with its own clock.
 */
#include "gamescreen/StatusText.h"

#include "engine/Clock.h"
#include "engine/KFont.h"
#include "engine/KWindow.h"
#include "engine/TextSplit.h"
#include "engine/WordWrap.h"
#include "gamescreen/GameScreen.h"
#include "gui/KGUI.h"
#include "gui/RichText.h"
#include "settings/Options.h"
#include "world/Creature.h"
#include "world/Map.h"

#include <functional>
#include <string_view>

namespace {

// The timed lines sit about 72 % down the view.
constexpr double LinesHeightFactor = 1.45;
// The status line's baseline lies this far above the view's bottom.
constexpr int StatusBottomGap = 17;
// Wrapped lines leave this much of the view's width free.
constexpr int WrapMargin = 60;
// Message types: 0 fades and rises, 2 shows the timed lines green.
constexpr int FadingMessages = 0;
constexpr int GreenMessages = 2;

uint32_t Now() {
    return static_cast<uint32_t>(Clock::Now());
}

std::vector<std::string> Wrapped(KFont& font, int width, const std::string& text) {
    return SplitString(WrapText(font, width, text, nullptr), "\n");
}

// One line of a fading text, outlined and shadowed. With fading messages it rises in and out,
// moving y (which the caller keeps for the lines below), and fades; otherwise it is opaque.
void DrawFading(KFont& font, const std::string& line, int x, int& y, uint32_t color, const TextFade& fade,
                int messageType, uint32_t now) {
    int alpha = 255;
    if (messageType == FadingMessages) {
        // The shift stays in the caller's y, so it adds up over wrapped lines. At age 0 the offset
        // is 14: two lines of one entry land 14 and 43 pixels below the starting y, 29 apart
        // instead of 15, and close up as the offset falls to 0.
        y += fade.Offset(now);
        alpha = fade.Alpha(now);
    }
    DrawRichTextEffects(font, line, x, y, color, true, alpha, true, true);
}

int ViewWidth(const StatusText::MapView& view) {
    return view.tileWidth * StatusText::ViewColumns;
}

} // namespace

void StatusText::ForgetScreen(const GameScreen* gone) {
    // A screen that ends after another has been set must not wipe the newer one's texts.
    if (screen != gone)
        return;
    screen = nullptr;
    speech.groups.clear();
    status = {};
    timedLines.clear();
    centeredLines.clear();
}

std::vector<std::string> StatusText::ScreenLines(KFont& font, int width, const std::string& text) {
    // The cut comes before wrapping, so a long server text costs no more to wrap than 255 bytes
    // do.
    std::vector<std::string> lines = Wrapped(font, width, text.substr(0, MaxTextLength));
    if (lines.size() > MaxTextLines)
        lines.resize(MaxTextLines);
    return lines;
}

StatusText* StatusText::Instance() {
    static StatusText* instance = new StatusText();
    return instance;
}

void StatusText::WithGameView(const std::function<void(const MapView&, KFont&, int)>& use) {
    // A null font stands for both missing cases, so past this check `screen` is set and the
    // callbacks may dereference it.
    KFont* font = screen ? screen->window->GetDefaultFont() : nullptr;
    if (!font)
        return;
    use({screen->map->viewX, screen->map->viewY, screen->map->tileWidth, screen->map->tileHeight}, *font,
        screen->options->GetMessageType());
}

void StatusText::Show(const std::string& text) {
    uint32_t now = Now();
    std::string_view shown = std::string_view(text).substr(0, MaxTextLength);
    // The comparison uses the cut text because the stored one is cut: a repeated 300-byte text
    // would otherwise never match and would restart its fade each time.
    if (!status.lines.empty() && status.lines[0] == shown && !status.IsOver(now))
        return;
    // The one line is assigned into its room: status texts come one after another.
    status.lines.resize(1);
    status.lines[0] = shown;
    status.duration = ShowMs;
    status.start = now;
}

void StatusText::AddLine(const std::string& text) {
    WithGameView([&](const MapView& view, KFont& font, int) { AddLine(text, font, ViewWidth(view)); });
}

void StatusText::AddLine(const std::string& text, KFont& font, int viewWidth) {
    // Making room before the push keeps the list at four entries. The new entry gets no start time
    // here; DrawLines sets it.
    if (static_cast<int>(timedLines.size()) >= MaxTimedEntries)
        timedLines.pop_front();
    TimedLines entry;
    // With squares 32 pixels wide the view is 27 * 32 = 864 pixels, so lines wrap at 804.
    entry.lines = ScreenLines(font, viewWidth - WrapMargin, text);
    entry.duration = LineMs;
    timedLines.push_back(std::move(entry));
}

void StatusText::ShowAnnouncementText(const std::string& text) {
    SetCenteredText(text, AnnouncementColor);
}

void StatusText::ShowBroadcastText(const std::string& text) {
    SetCenteredText(text, BroadcastColor);
}

void StatusText::SetCenteredText(const std::string& text, uint32_t color) {
    // Taken from the same clock as the ticks Draw passes to DrawCentered. A new text replaces the
    // one showing and begins its own fade.
    centeredStart = static_cast<uint32_t>(KWindow::GetTicks());
    KFont* font = screen ? screen->window->GetDefaultFont() : nullptr;
    int width = (screen ? screen->map->tileWidth : MapView{}.tileWidth) * ViewColumns - WrapMargin;
    // Without a font nothing can be measured, so the cut text is kept as a single unwrapped line.
    centeredLines = font ? ScreenLines(*font, width, text) : std::vector<std::string>{text.substr(0, MaxTextLength)};
    centeredColor = color;
}

void StatusText::AddSpeech(Position at, const std::string& name, const std::string& text) {
    // The own bubble is recognised by the speaker's name; without a screen or an own creature the
    // speech counts as someone else's.
    Creature* own = screen ? screen->map->GetLocalPlayer().GetCreature() : nullptr;
    speech.Add(at, name, text, own && own->GetName() == name, KWindow::GetTimeMs());
}

void StatusText::Draw() {
    WithGameView([&](const MapView& view, KFont& font, int messageType) {
        KWindow& window = *screen->window;
        // Speech is drawn first, so that the status line and the centred text lie over the
        // bubbles.
        speech.Draw(screen->MapTextPlacement(), font, *window.GetGraphics(), window.GetGUI()->theme,
                    KWindow::GetTimeMs());
        Draw(view, font, messageType, Now());
        DrawCentered(view, font, static_cast<uint32_t>(KWindow::GetTicks()));
    });
}

void StatusText::Draw(const MapView& view, KFont& font, int messageType, uint32_t now) {
    if (status.lines.empty() || status.IsOver(now))
        return;
    const std::string& line = status.lines[0];
    // 15 rows of 32 pixels put the baseline 480 - 17 = 463 below the view's top. DrawFading shifts
    // this local y, so nothing carries over to the next frame.
    int y = view.y + ViewRows * view.tileHeight - StatusBottomGap;
    int x = view.x + ViewWidth(view) / 2 - font.TextWidth(line) / 2;
    DrawFading(font, line, x, y, StatusColor, status, messageType, now);
}

void StatusText::DrawCentered(const MapView& view, KFont& font, uint32_t ticks) {
    // A TextFade without lines, made just for its timing: the centred text fades whatever the
    // message type, and it does not rise, since Offset is not applied.
    TextFade fade{{}, centeredStart, CenteredMs};
    if (centeredLines.empty() || fade.IsOver(ticks))
        return;
    int y = view.y + ViewRows * view.tileHeight / 4;
    for (const std::string& line : centeredLines) {
        int x = view.x + ViewWidth(view) / 2 - font.TextWidth(line) / 2;
        DrawRichTextEffects(font, line, x, y, centeredColor, true, fade.Alpha(ticks), true, true);
        y += LineSpacing;
    }
}

void StatusText::DrawLines() {
    WithGameView(
        [&](const MapView& view, KFont& font, int messageType) { DrawLines(view, font, messageType, Now()); });
}

void StatusText::DrawLines(const MapView& view, KFont& font, int messageType, uint32_t now) {
    // With 32-pixel squares this is 15 * 32 / 2 * 1.45 = 348 pixels below the view's top.
    int y = view.y + static_cast<int>(ViewRows * view.tileHeight / 2 * LinesHeightFactor);
    for (auto entry = timedLines.begin(); entry != timedLines.end();) {
        // This must come before IsOver: until the first draw `start` is 0, and an age counted from
        // there would usually end the entry unseen.
        if (!entry->started) {
            entry->start = now;
            entry->started = true;
        }
        if (entry->IsOver(now)) {
            entry = timedLines.erase(entry);
            continue;
        }
        for (const std::string& line : entry->lines) {
            // Chosen while drawing, so a change of the option recolours lines already on screen.
            uint32_t color = messageType == GreenMessages ? GreenLineColor : LineColor;
            int x = view.x + ViewWidth(view) / 2 - font.TextWidth(line) / 2;
            DrawFading(font, line, x, y, color, *entry, messageType, now);
            y += LineSpacing;
        }
        ++entry;
    }
}
