#pragma once
#include <cstdint>
#include <list>
#include <string>

class KWindow;

// The latency shown at the action bar: "Lagged" or the figure in ms, with a warning icon from
// 200 ms on or while lagged, and a tooltip that explains what the figure means and what to do,
// refreshed at most every half second. Owned by the action bar, which sets it every frame.
class LatencyIndicator {
public:
    static constexpr int HighLatency = 200;
    static constexpr int WarningSprite = 14312;
    static constexpr int WarningRoom = 20;
    static constexpr int TooltipOwner = 10;
    static constexpr int RefreshMs = 500;
    static constexpr uint32_t TextColour = 0xc8ffffff;
    // Places at the action bar: left of a horizontal bar's right end, above a vertical bar's foot.
    static constexpr int BarEndRoom = 12;
    static constexpr int BarFootRoom = 28;

    explicit LatencyIndicator(KWindow* window) : window(window) {}

    void Set(int latencyMs, bool isLagged);
    // Nothing before the first latency.
    void Draw(int x, int y);
    void HideTooltip();
    // The action bar's call once a frame: takes the latency (-1 for none yet) and draws it on the
    // bar (x, y, width, height) while the option is on or the figure warns; else hides the tooltip.
    void ShowOnBar(int latencyMs, bool isLagged, bool optionOn, int x, int y, int width, int height, bool horizontal);

    const std::string& GetText() const { return text; }
    int GetTextWidth() const { return textWidth; }
    bool IsWarning() const { return warning; }
    // The tooltip's lines for the current state.
    std::list<std::string> TooltipLines() const;

private:
    KWindow* window;
    int latency = -1;
    bool lagged = false;
    bool warning = false;
    std::string text;
    int textWidth = 0;
    uint32_t nextRefresh = 0;
    bool refreshed = false;
};
