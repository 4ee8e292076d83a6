/*
 * Turns a latency figure and a lagged flag into a short text, a warning state and a pixel width,
 * then draws them and registers a hover area with explanatory lines. ShowOnBar is the per-frame
 * path: it calls Set first, because both the choice to draw and the position depend on the warning
 * and width computed there. The hover area is renewed on a timer rather than on every draw.
 */
#include "panels/LatencyIndicator.h"

#include "engine/Clock.h"
#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "gui/DefaultFont.h"
#include "gui/KGUI.h"

namespace {

constexpr int TooltipAreaKey = 0;
constexpr int TooltipHeight = 16;

} // namespace

void LatencyIndicator::Set(int latencyMs, bool isLagged) {
    latency = latencyMs;
    lagged = isLagged;
    text = lagged ? "Lagged" : std::to_string(latency) + " ms";
    warning = lagged || latency >= HighLatency;
    // The icon's room is part of the width, so ShowOnBar places icon and text as one block. At 200
    // ms the room is added, at 199 it is not.
    textWidth = DefaultTextWidth(window, text) + (warning ? WarningRoom : 0);
}

std::list<std::string> LatencyIndicator::TooltipLines() const {
    std::list<std::string> lines = {"Latency between the game server and your computer.",
                                    "High or unstable latency may cause lag and freezes.",
                                    "",
                                    "To ensure the lowest latency:",
                                    "",
                                    "- Use a fast wired internet connection. Avoid wi-fi.",
                                    "- Stop any downloads & apps in the background.",
                                    "- Make sure nobody is using the same connection."};
    // Lagged is tested first, so at most one closing paragraph is added even when the figure is
    // high as well.
    if (lagged) {
        lines.insert(lines.end(), {"", "There may be an issue with your internet connection.",
                                   "Your latency is too high. Gameplay is interrupted."});
    } else if (latency >= HighLatency) {
        lines.insert(lines.end(), {"", "Your latency is high. Gameplay may be affected."});
    }
    return lines;
}

void LatencyIndicator::Draw(int x, int y) {
    if (latency < 0 || !window)
        return;
    KGraphics* graphics = window->GetGraphics();
    if (!graphics)
        return;
    int textX = x;
    if (warning) {
        if (SpriteStore* sprites = window->GetSpriteStore())
            graphics->DrawSprite(sprites->GetTexture(WarningSprite), x, y);
        textX += WarningRoom;
    }
    Color colour = Color::FromValue(TextColour);
    graphics->DrawText(text, textX, y, &colour, false, nullptr);
    auto now = static_cast<uint32_t>(Clock::Now());
    KGUI* gui = window->GetGUI();
    // Difference taken modulo 2^32 and read signed: the tick wraps.
    if (gui && (!refreshed || static_cast<int32_t>(now - nextRefresh) >= 0)) {
        gui->SetTooltipArea(TooltipOwner, TooltipAreaKey, static_cast<float>(x), static_cast<float>(y),
                            static_cast<float>(textWidth), TooltipHeight, TooltipLines());
        // The sum may wrap: 0xffffff00 plus 500 gives 0xf4, and the signed difference is still
        // -500, so the next refresh waits.
        nextRefresh = now + RefreshMs;
        refreshed = true;
    }
}

void LatencyIndicator::HideTooltip() {
    if (KGUI* gui = window ? window->GetGUI() : nullptr)
        gui->RemoveTooltipAreas(TooltipOwner);
}

void LatencyIndicator::ShowOnBar(int latencyMs, bool isLagged, bool optionOn, int x, int y, int width, int height,
                                 bool horizontal) {
    Set(latencyMs, isLagged);
    if (!optionOn && !warning) {
        // Draw is skipped on this path, so a hover area set earlier has to be removed here.
        HideTooltip();
        return;
    }
    if (horizontal)
        Draw(x + width - textWidth - BarEndRoom, y + height - height / 2 - 8);
    else
        Draw(x + width / 2 - textWidth / 2, y + height - BarFootRoom);
}
