#pragma once
#include "protocol/Buff.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

class KWindow;
class Options;

// Where the game view lies on the screen, as the buffs place themselves in its top-right corner.
struct BuffsView {
    int mapLeft = 0;
    int mapTop = 0;
    int tileSize = 32;
    // The columns shown: 19, 22 or 27.
    int visibleWidth = 27;
};

// The player's active buffs in the game view's top-right corner: a column of time bars or a grid
// of icons with their countdowns (option "buffs"), each with a hover tooltip. A buff warns in the
// chat 15 seconds before it ends, once, and goes with the first frame after its end; the longest
// running comes first.
//
// The server sends the whole list in one message (at most 255 buffs), which clears the list
// first, so the list never holds more than one message's buffs. The game screen owns it and draws
// it every frame. Main thread only.
class Buffs {
public:
    // Its tooltip areas' owner key in the GUI.
    static constexpr int TooltipOwner = 0;
    static constexpr int WarningMs = 15000;

    struct Active {
        int id = 0;
        int icon = 0;
        std::string name;
        // KWindow::GetTicks at arrival, less the time already run.
        int32_t start = 0;
        int32_t duration = 0;
        int kind = 0;
        bool warningPending = false;
        // Where the last draw put it.
        int hoverX = 0;
        int hoverY = 0;
        int hoverWidth = 0;
        int hoverHeight = 0;

        int32_t Remaining(int32_t now) const { return static_cast<int32_t>(uint32_t(start) + uint32_t(duration) - uint32_t(now)); }
    };

    // warn: posts a line to the chat. ticks: the millisecond tick (KWindow::GetTicks; tests give
    // their own).
    Buffs(KWindow& window, Options& options, std::function<void(const std::string&)> warn,
          std::function<int32_t()> ticks = nullptr);
    ~Buffs();
    Buffs(const Buffs&) = delete;
    Buffs& operator=(const Buffs&) = delete;

    void Clear();
    // Replaces the buff of the same name (byte for byte) or appends it; a buff with more than
    // 15 seconds left will warn.
    void Add(const Buff& buff);
    // Clear, then Add of each in order; the buffs kept are written over in place, so that a
    // server renewing the same list keeps their room.
    void Replace(const std::vector<Buff>& list);
    // Removes the ended buffs, posts the due warnings and puts the longest running first; true
    // when a buff was removed.
    bool CheckExpiry();
    void Draw(const BuffsView& view);
    // While the buffs are not drawn their tooltip areas go; the next Draw puts them back.
    void HideTooltips();
    const std::list<Active>& GetBuffs() const { return buffs; }

    // The sprite of a buff's icon: its own, or the one of its id.
    static int IconOf(const Active& buff);
    // The colour of a buff's kind (0xAABBGGRR); kind 8 is opaque, the others translucent.
    static uint32_t KindColour(int kind);
    // "mm:ss" from a minute on, else "ss".
    static std::string Countdown(int seconds);

private:
    void RefreshTooltips();
    // What Add keeps of the buff, as it arrives now.
    void Fill(Active& active, const Buff& buff) const;
    void DrawIcon(Active& buff, int x, int y, int32_t now);
    int32_t Now() const;

    KWindow& window;
    Options& options;
    std::function<void(const std::string&)> warn;
    std::function<int32_t()> ticks;
    std::list<Active> buffs;
    int32_t lastRefresh = 0;
    // The list changed since the tooltips were made. They follow the places the drawing gives
    // the buffs, so they are made again there: a server renewing its buffs many times a frame
    // costs one renewal, not one per buff and message.
    bool tooltipsStale = false;
    // The GUI holds this object's tooltip areas: hiding them has something to remove, whether or
    // not the list changed since.
    bool tooltipsShown = false;
};
