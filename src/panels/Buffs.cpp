// The buffs over the game view:
//   the list: adding, replacing, expiry with its warning, the order
//   drawing as bars or as icons with countdowns
//   the tooltips, renewed about once a second and at the first drawing after a change
#include "panels/Buffs.h"

#include "engine/Color.h"
#include "engine/FontRegistry.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/Texture.h"
#include "gui/DefaultFont.h"
#include "gui/GUITheme.h"
#include "gui/KGUI.h"
#include "settings/Options.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Keeps timed buffs in a std::list and draws them at the right of the game view. Fill turns a
// message's elapsed and total times into a start tick and a duration, and the time left is later
// worked out from these two and Now(). Draw runs the chain: CheckExpiry drops, warns and sorts,
// the bars or icons are drawn and their places written to the hover fields, and RefreshTooltips
// reads those fields last. Add, Replace and Clear change only the list and set tooltipsStale, so a
// change reaches the GUI's tooltip areas at the next Draw.
constexpr int BarWidth = 200;
constexpr int BarHeight = 10;
constexpr int BarFill = 196;
constexpr int BarStep = 15;
constexpr int IconStep = 36;
constexpr int IconRowStep = 44;
constexpr int IconFill = 32;
constexpr uint32_t BarBack = 0x80000000;
constexpr uint32_t IconBack = 0x8c000000;
constexpr uint32_t RemainingLight = 0x50ffffff;
constexpr uint32_t ElapsedShade = 0xa0000000;
constexpr uint32_t CountdownBack = 0x96000000;
constexpr uint32_t CountdownColour = 0xb4ffffff;
constexpr int RefreshMs = 1000;
// The room the icons leave free beside the view's left edge.
constexpr int IconMargin = 250;

// A time above the int32_t range becomes 2147483647 ms, about 24.8 days, where a plain cast could
// make it negative.
int32_t ClampedMs(uint64_t ms) {
    return static_cast<int32_t>(std::min<uint64_t>(ms, std::numeric_limits<int32_t>::max()));
}

// The result is truncated toward zero: 7500 of 30000 ms with a full width of 196 gives 49. The
// product is a double, so a long time cannot overflow it, and a duration of zero gives 0 instead
// of a division by zero.
int32_t Fraction(int32_t remaining, int32_t duration, double full) {
    if (duration <= 0)
        return 0;
    return static_cast<int32_t>(std::trunc(remaining * full / duration));
}

// Measures in LabelFont, which DrawIcon also passes to DrawText, so that the countdown sits
// centred in its box.
int FixedTextWidth(KWindow& window, const std::string& text) {
    return LabelFont ? LabelFont->TextWidth(text) : DefaultTextWidth(&window, text);
}

} // namespace

Buffs::Buffs(KWindow& window, Options& options, std::function<void(const std::string&)> warn,
             std::function<int32_t()> ticks)
    : window(window), options(options), warn(std::move(warn)), ticks(std::move(ticks)) {}

// The areas are held by the GUI and would outlast this object. The window may have no GUI by then.
Buffs::~Buffs() {
    if (KGUI* gui = window.GetGUI())
        gui->RemoveTooltipAreas(TooltipOwner);
}

int32_t Buffs::Now() const {
    return ticks ? ticks() : KWindow::GetTicks();
}

void Buffs::Clear() {
    buffs.clear();
    tooltipsStale = true;
}

// The name is the key, not the id. A renewed buff is erased and appended, so after the stable sort
// it stands behind others with the same time left.
void Buffs::Add(const Buff& buff) {
    auto same = std::find_if(buffs.begin(), buffs.end(), [&](const Active& kept) { return kept.name == buff.name; });
    if (same != buffs.end())
        buffs.erase(same);
    Fill(buffs.emplace_back(), buff);
    tooltipsStale = true;
}

void Buffs::Fill(Active& active, const Buff& buff) const {
    int32_t now = Now();
    active.id = buff.id;
    active.icon = buff.icon;
    active.name.assign(buff.name);
    // Subtracted as unsigned so that a start before tick zero wraps harmlessly: now 5000 less
    // 20000 elapsed gives -15000, and with a duration of 60000 Remaining(5000) is 40000.
    active.start = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(ClampedMs(buff.elapsedMs)));
    active.duration = ClampedMs(buff.durationMs);
    active.kind = buff.kind;
    // A buff that arrives with 15000 ms or less gets no warning at all.
    active.warningPending = active.Remaining(now) > WarningMs;
    // Replace reuses old entries, so the former hover box must be emptied too; Draw sets the new
    // one before the tooltips are made.
    active.hoverX = active.hoverY = active.hoverWidth = active.hoverHeight = 0;
}

void Buffs::Replace(const std::vector<Buff>& list) {
    // A name sent twice: the later one replaces the earlier, as Add does one by one.
    for (auto buff = list.begin(); buff != list.end(); ++buff) {
        if (std::any_of(list.begin(), buff, [&](const Buff& earlier) { return earlier.name == buff->name; })) {
            Clear();
            for (const Buff& each : list)
                Add(each);
            return;
        }
    }
    // Walks the old entries, overwriting them and appending once they run out; list iterators stay
    // valid through the insertions.
    auto kept = buffs.begin();
    for (const Buff& buff : list) {
        if (kept == buffs.end())
            kept = buffs.emplace(buffs.end());
        Fill(*kept++, buff);
    }
    // Old entries beyond the new list go: five old and three new leave three, and an empty list
    // removes them all.
    buffs.erase(kept, buffs.end());
    tooltipsStale = true;
}

bool Buffs::CheckExpiry() {
    bool removed = false;
    for (auto it = buffs.begin(); it != buffs.end();) {
        // Counted as a difference, so the tick's wrap ends nothing early.
        int32_t remaining = it->Remaining(Now());
        // A buff with exactly 0 ms left stays until a later check.
        if (remaining < 0) {
            it = buffs.erase(it);
            removed = true;
            continue;
        }
        // The flag is cleared before the call, so the warning comes once. warn runs in the middle
        // of this loop and must not remove buffs from the list.
        if (it->warningPending && remaining < WarningMs) {
            it->warningPending = false;
            if (warn)
                warn(it->name + " is about to expire in 15 seconds.");
        }
        ++it;
    }
    // One tick serves the whole sort, since comparisons against a moving clock could contradict
    // each other.
    int32_t now = Now();
    // std::list::sort is a stable merge sort: buffs of equal time keep their order.
    buffs.sort([now](const Active& a, const Active& b) { return a.Remaining(now) > b.Remaining(now); });
    return removed;
}

// Kinds count from 1, so kind 1 takes the first entry; 0, negative kinds and those from 13 on get
// Other.
uint32_t Buffs::KindColour(int kind) {
    static constexpr uint32_t Colours[] = {0x64fad728, 0x643030ff, 0x64c8c8c8, 0x6400ffff, 0x645acda2, 0x648b8653,
                                           0x64ed9564, 0xff7a96e9, 0x6466cd00, 0x642f6b55, 0x642222b2, 0x64008cff};
    constexpr uint32_t Other = 0x6400ff00;
    return kind >= 1 && kind <= 12 ? Colours[kind - 1] : Other;
}

// An icon sent with the buff wins over the table by id. With 0 DrawIcon leaves the picture out but
// still draws the frame and the countdown.
int Buffs::IconOf(const Active& buff) {
    if (buff.icon > 0)
        return buff.icon;
    switch (buff.id) {
    case 9:
    case 19:
    case 27: return 1425;
    case 18: return 9081;
    case 28:
    case 31: return 10031;
    case 29: return 2076;
    case 34: return 12980;
    default: return 0;
    }
}

// Minutes are not split into hours: 59 gives "59", 75 gives "01:15" and 7200 gives "120:00".
std::string Buffs::Countdown(int seconds) {
    char text[32];
    if (seconds >= 60)
        std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%02d", seconds);
    return text;
}

void Buffs::Draw(const BuffsView& view) {
    // Must come first, so that the list is sorted and rid of ended buffs before places are given
    // out.
    bool removed = CheckExpiry();
    KGraphics* graphics = window.GetGraphics();
    int32_t now = Now();
    int tile = view.tileSize;
    if (options.GetBuffs() != 0) {
        // 210 is the bar's width and a margin of 10: with mapLeft 0 and 32-pixel tiles the bar
        // runs from 654 to 854 of 864.
        int x = view.mapLeft + tile * 27 - 210;
        int y = view.mapTop + 10;
        for (Active& buff : buffs) {
            uint32_t colour = KindColour(buff.kind);
            int filled = Fraction(buff.Remaining(now), buff.duration, BarFill);
            graphics->DrawBevelBox(x, y, BarWidth, BarHeight, colour, colour, BarBack);
            graphics->FillRect(colour, x + 2, y + 2, filled, 6);
            buff.hoverX = x;
            buff.hoverY = y;
            buff.hoverWidth = BarWidth;
            buff.hoverHeight = BarHeight;
            y += BarStep;
        }
    } else if (!buffs.empty()) {
        int right = view.mapLeft + tile * 27 - 10;
        // With fewer columns the right edge moves in by half the width of the missing ones: 19
        // columns of 32 pixels move it by 128.
        if (view.visibleWidth != 27)
            right -= tile * (27 - view.visibleWidth) / 2;
        double count = static_cast<double>(buffs.size());
        int room = right - view.mapLeft - IconMargin;
        // A view too narrow for the margin takes them all in one row.
        double rows = room > 0 ? std::ceil(count * IconStep / room) : 1;
        // Rounded down, so a further row may follow: 17 icons in a room of 604 need 612 pixels,
        // which makes 2 rows, 8 icons in each and the last one in a third.
        int perRow = static_cast<int>(std::floor(count / std::max(rows, 1.0)));
        int firstX = right - perRow * IconStep + 2;
        int x = firstX;
        int y = view.mapTop + 10;
        for (Active& buff : buffs) {
            DrawIcon(buff, x, y, now);
            if (x + IconStep < right - 4) {
                x += IconStep;
            } else {
                y += IconRowStep;
                x = firstX;
            }
        }
    }
    // Runs after the drawing because the tooltips take the hover boxes just written. The unsigned
    // difference survives the tick's wrap.
    if (!removed && !tooltipsStale && static_cast<uint32_t>(now - lastRefresh) < RefreshMs + 1)
        return;
    RefreshTooltips();
    lastRefresh = now;
}

void Buffs::DrawIcon(Active& buff, int x, int y, int32_t now) {
    KGraphics* graphics = window.GetGraphics();
    buff.hoverX = x;
    buff.hoverY = y;
    buff.hoverWidth = IconStep;
    buff.hoverHeight = IconStep;
    uint32_t colour = KindColour(buff.kind);
    int32_t remaining = buff.Remaining(now);
    int fill = Fraction(remaining, buff.duration, IconFill);
    graphics->DrawBevelBox(x + 1, y + 1, 32, 32, IconBack, IconBack, IconBack);
    SpriteStore* sprites = window.GetSpriteStore();
    int sprite = IconOf(buff);
    if (Texture* texture = sprites && sprite > 0 ? sprites->GetTexture(static_cast<unsigned>(sprite)) : nullptr) {
        // A translucent picture gets a light fill behind it, rising from the bottom with the time
        // left; an opaque one would hide that, so its elapsed part is shaded from the top instead.
        // At half time both meet at 16 pixels.
        if (texture->translucent) {
            if (fill > 0)
                graphics->FillRect(RemainingLight, x + 1, y - fill + 33, 32, fill);
            graphics->DrawSprite(texture, x + 1, y + 1, 32, 32);
        } else {
            graphics->DrawSprite(texture, x + 1, y + 1, 32, 32);
            if (fill >= 0)
                graphics->FillRect(ElapsedShade, x + 1, y + 1, 32, 32 - fill);
        }
    }
    KGUI* gui = window.GetGUI();
    if (gui && gui->theme)
        gui->theme->DrawFrame(graphics, x, y, 34, 34, colour, colour, 0, 0, 0);
    // Division truncates toward zero, so a buff that ended less than a second ago, after
    // CheckExpiry, still shows "00".
    int seconds = remaining / 1000;
    if (seconds < 0)
        return;
    std::string text = Countdown(seconds);
    int w = FixedTextWidth(window, text);
    graphics->DrawBevelBox(x - w / 2 + 16, y + 35, w + 2, 7, CountdownBack, CountdownBack, CountdownBack);
    Color textColour = Color::FromValue(CountdownColour);
    graphics->DrawText(text, x - w / 2 + 17, y + 34, &textColour, false, LabelFont);
}

void Buffs::HideTooltips() {
    // Set even when nothing is shown, so that the next Draw makes the areas at once instead of
    // waiting out the second.
    tooltipsStale = true;
    if (!tooltipsShown)
        return;
    if (KGUI* gui = window.GetGUI())
        gui->RemoveTooltipAreas(TooltipOwner);
    tooltipsShown = false;
}

void Buffs::RefreshTooltips() {
    KGUI* gui = window.GetGUI();
    if (!gui)
        return;
    // Areas are numbered by list position, so after a buff has gone the highest numbers would stay
    // behind without this.
    gui->RemoveTooltipAreas(TooltipOwner);
    tooltipsStale = false;
    tooltipsShown = true;
    int32_t now = Now();
    int area = 0;
    for (const Active& buff : buffs) {
        int seconds = std::max(buff.Remaining(now), 0) / 1000;
        std::string expiry = "The buff will expire in " + std::to_string(seconds / 60) + " minutes " +
                             std::to_string(seconds % 60) + " seconds.";
        gui->SetTooltipArea(TooltipOwner, area++, static_cast<float>(buff.hoverX), static_cast<float>(buff.hoverY),
                            static_cast<float>(buff.hoverWidth), static_cast<float>(buff.hoverHeight),
                            {buff.name, expiry});
    }
}
