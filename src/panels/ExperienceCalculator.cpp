// The experience calculator:
//   tracking and the figures of the experience section (the level formula, kept per level)
//   the kill tasks and the tracked bestiary monsters
//   drawing: headers, the experience section, the task rows, their tooltips
//   presses
#include "panels/ExperienceCalculator.h"

#include "engine/Color.h"
#include "engine/FontRegistry.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/TextFormat.h"
#include "engine/UnixTime.h"
#include "gui/DefaultFont.h"
#include "gui/GUITheme.h"
#include "gui/KGUI.h"
#include "settings/Options.h"
#include "stores/LibraryStore.h"
#include "stores/PlayerStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr uint32_t FillColour = 0x80000000;
constexpr uint32_t LineColour = 0x64ffffff;
// ORed into another colour, this sets the top byte to 0xff and leaves the rest, which is how
// headers, rows and "Reset" change under the pointer.
constexpr uint32_t Opaque = 0xff000000;
constexpr uint32_t FinishedColour = 0xb428b4fa;
constexpr uint32_t DoNotKillColour = 0xb40000ff;
constexpr uint32_t RowTextColour = 0xc8ffffff;
constexpr int OpenSprite = 891;
constexpr int ClosedSprite = 892;
// The open section's 78 pixels and a gap of 5. Draw and OnClick both advance by it, so what is
// seen and what is pressed stay aligned.
constexpr int SectionStep = 83;
constexpr int HeaderStep = 15;
constexpr int RowHeight = 25;
constexpr int RowBar = 239;
constexpr int HeaderBar = 226;
constexpr int ShortLabel = 26;
constexpr int SecondsPerHour = 3600;
constexpr char GroupSeparator = ' ';
// The level formula's exponent, as the single-precision value it is.
constexpr float LevelExponent = 2.12f;
constexpr float LevelFactor = 1.3f;
// Bounds of the shown figures, whatever experience the server sends: a rate no player reaches
// (2^60, exact in single precision) and a time left of a million hours.
constexpr float MaxRatePerHour = 1152921504606846976.0f;
constexpr double MaxHoursLeft = 1'000'000;

Color ColourOf(uint32_t value) {
    return Color::FromValue(value);
}

void DrawTextAt(KGraphics* graphics, const std::string& text, int x, int y, uint32_t colour, bool outline,
                KFont* font) {
    Color value = ColourOf(colour);
    graphics->DrawText(text, x, y, &value, outline, font);
}

int WidthIn(KWindow& window, KFont* font, const std::string& text) {
    return font ? font->TextWidth(text) : DefaultTextWidth(&window, text);
}

} // namespace

// The parameters hide the members of the same name, and the parameter `now` has been moved from by
// the time the body runs, so the body goes through `this`. Both listeners capture this object, so
// the destructor has to disconnect them.
ExperienceCalculator::ExperienceCalculator(KWindow& window, Options& options, PlayerStore& player,
                                           LibraryStore& library, std::function<int64_t()> now)
    : window(window), options(options), player(player), library(library), now(std::move(now)) {
    if (!this->now)
        this->now = [] { return UnixTimeSeconds(); };
    playerListener = player.changed.AddListener([this] { StartTracking(this->player.experience); });
    libraryListener = library.changed.AddListener([this] { RebuildTrackedMonsters(); });
}

ExperienceCalculator::~ExperienceCalculator() {
    player.changed.Disconnect(playerListener);
    library.changed.Disconnect(libraryListener);
    if (KGUI* gui = window.GetGUI())
        gui->RemoveTooltipAreas(TooltipOwner);
}

// The early return keeps the baseline fixed once it holds a non-zero experience. A value of 0
// always passes and is stored as the baseline, so the next non-zero value passes too and becomes
// the real start.
void ExperienceCalculator::StartTracking(uint64_t experience) {
    if (experience != 0 && startTime != 0 && startExperience != 0)
        return;
    startExperience = experience;
    // One second back, so the elapsed time is already 1 in the second tracking starts.
    startTime = static_cast<uint64_t>(now()) - 1;
}

// Adds 50 * i^2.12 for each level i from 2 up, cut to a whole number at each step, then scales the
// sum by 1.3 and rounds down to a hundred. For level 2, 50 * 4.347 gives 217, times 1.3 is 282, so
// the result is 200.
uint64_t ExperienceCalculator::NeededExperience(int level) {
    if (level < 2)
        return 0;
    uint64_t sum = 0;
    for (int i = 2; i <= level; ++i)
        sum += static_cast<uint64_t>(50 * std::pow(static_cast<double>(i), static_cast<double>(LevelExponent)));
    // The product is taken in single precision, so large sums lose their low digits before the
    // rounding. Computing it in double could shift a level's threshold.
    auto scaled = static_cast<uint64_t>(std::floor(static_cast<float>(sum) * LevelFactor));
    return scaled / 100 * 100;
}

uint64_t ExperienceCalculator::NextLevelExperience(int level) {
    if (level != cachedLevel) {
        cachedLevel = level;
        cachedNeeded = NeededExperience(level + 1);
    }
    return cachedNeeded;
}

// Measures the store's present experience against the baseline StartTracking set. For example,
// 5000 gained in 600 seconds is 5000 / (600 / 3600) = 30000 an hour, and 45000 still needed then
// takes 1.5 hours, shown as "01:30".
ExperienceCalculator::Figures ExperienceCalculator::ComputeFigures() {
    uint64_t current = player.experience;
    // A loss (a death) is a negative gain, which the rate's floor of 0 takes, never a wrap.
    int64_t gained = static_cast<int64_t>(current - startExperience);
    // At least 1, so a clock set back can neither cause a division by zero nor turn the rate's
    // sign.
    int64_t elapsed = std::max<int64_t>(now() - static_cast<int64_t>(startTime), 1);
    float rate = static_cast<float>(gained) / (static_cast<float>(elapsed) / SecondsPerHour);
    rate = std::isfinite(rate) ? std::clamp(rate, 0.0f, MaxRatePerHour) : 0.0f;
    // The unsigned difference wraps when the experience is already past the next threshold, and
    // the cast turns it into a negative number, which gives a time left of "00:00".
    int64_t toAdvance = static_cast<int64_t>(NextLevelExperience(player.level) - current);
    Figures figures;
    figures.perHour = FormatGrouped(static_cast<int64_t>(rate), GroupSeparator);
    figures.toAdvance = FormatGrouped(toAdvance, GroupSeparator);
    if (rate > 0) {
        // A level already passed needs no more time.
        double hours = static_cast<double>(toAdvance) / rate;
        hours = std::isfinite(hours) ? std::clamp(hours, 0.0, MaxHoursLeft) : 0.0;
        auto whole = static_cast<long long>(hours);
        auto minutes = static_cast<long long>(std::floor((hours - static_cast<double>(whole)) * 60));
        char text[48];
        std::snprintf(text, sizeof text, "%02lld:%02lld", whole, minutes);
        figures.timeLeft = text;
    } else {
        figures.timeLeft = "-";
    }
    return figures;
}

// Fewest kills left come first, so 8 of 10 (2 left) precedes 0 of 5. The folded header shows
// tasks.front() and relies on this order. Tasks with equal kills left have no fixed order among
// themselves.
void ExperienceCalculator::Sort() {
    // Kills left are computed wide: a total below done must not wrap.
    std::sort(tasks.begin(), tasks.end(), [](const KillTask& a, const KillTask& b) {
        return int64_t{a.total} - a.done < int64_t{b.total} - b.done;
    });
}

// The limit holds for new ids only: a task already in the list is still updated when the list is
// full. A dropped task changes nothing, so that path skips the sort.
void ExperienceCalculator::SetTask(const KillTask& task) {
    auto same = std::find_if(tasks.begin(), tasks.end(), [&](const KillTask& kept) { return kept.id == task.id; });
    if (same != tasks.end())
        *same = task;
    else if (tasks.size() < MaxTasks)
        tasks.push_back(task);
    else
        return;
    Sort();
}

void ExperienceCalculator::RemoveTask(int id) {
    std::erase_if(tasks, [id](const KillTask& task) { return task.id == id; });
    Sort();
}

// Tracked monsters share the list with the server's tasks and are told apart by their negative
// ids, so those rows go first and new ones count down from -1. An id is handed out afresh each
// time and does not stay with a monster.
void ExperienceCalculator::RebuildTrackedMonsters() {
    std::erase_if(tasks, [](const KillTask& task) { return task.id < 0; });
    int32_t id = -1;
    for (const std::string& name : library.GetTrackedMonsters()) {
        const MonsterInfo* monster = library.FindByName(name);
        if (!monster)
            continue;
        int32_t kills = monster->kills;
        // The first threshold the kills have not reached. With thresholds of 10, 100 and 500, 40
        // kills aim for 100; from 500 on the target is 0 and the monster gets no row.
        int32_t target = kills < monster->killsToUnlock     ? monster->killsToUnlock
                         : kills < monster->killsToFamiliar ? monster->killsToFamiliar
                         : kills < monster->killsToMaster   ? monster->killsToMaster
                                                            : 0;
        if (target <= 0)
            continue;
        SetTask({id--, kills, target, name, "Bestiary"});
    }
}

void ExperienceCalculator::SetPlacement(int newLeft, int newTop) {
    left = newLeft;
    top = newTop;
}

bool ExperienceCalculator::MouseIn(int x, int y, int w, int h) const {
    KGUI* gui = window.GetGUI();
    if (!gui)
        return false;
    int mx = gui->PointerX();
    int my = gui->PointerY();
    return mx >= x && mx <= x + w && my >= y && my <= y + h;
}

void ExperienceCalculator::AddTooltip(int x, int y, int w, int h, const std::string& text) {
    if (KGUI* gui = window.GetGUI())
        gui->SetTooltipArea(TooltipOwner, tooltipCounter++, static_cast<float>(x), static_cast<float>(y),
                            static_cast<float>(w), static_cast<float>(h), {text});
}

void ExperienceCalculator::DrawHeader(int x, int y, const std::string& text, bool open, int percent) {
    KGraphics* graphics = window.GetGraphics();
    KGUI* gui = window.GetGUI();
    uint32_t colour = MouseIn(x, y, Width, HeaderHeight) ? (LineColour | Opaque) : LineColour;
    if (gui && gui->theme) {
        gui->theme->DrawFrame(graphics, x, y, 230, HeaderHeight, colour, colour, FillColour, 0, 0);
        gui->theme->DrawFrame(graphics, x + 233, y, 10, HeaderHeight, colour, colour, FillColour, 0, 0);
    }
    // 2.26 pixels a percent: 50 gives 113 and 100 fills the 226. The cap holds for percentages
    // above 100, and zero or less draws no bar.
    int bar = std::min(static_cast<int>(std::ceil(2.26 * percent)), HeaderBar);
    if (bar > 0)
        graphics->FillRect(colour, x + 2, y + 2, bar, 6);
    if (SpriteStore* sprites = window.GetSpriteStore())
        if (Texture* texture = sprites->GetTexture(open ? OpenSprite : ClosedSprite))
            graphics->DrawSprite(texture, x + 234, y + 1);
    AddTooltip(x, y, 200, HeaderHeight, text);
}

void ExperienceCalculator::DrawTask(const KillTask& task, int x, int y) {
    KGraphics* graphics = window.GetGraphics();
    KGUI* gui = window.GetGUI();
    bool finished = task.done >= task.total;
    bool doNotKill = task.IsDoNotKill();
    uint32_t colour = doNotKill ? DoNotKillColour : finished ? FinishedColour : LineColour;
    if (MouseIn(x, y, Width, RowHeight + 1))
        colour |= Opaque;
    if (gui && gui->theme)
        gui->theme->DrawFrame(graphics, x, y, Width, RowHeight, colour, colour, FillColour, 0, 0);
    // Rounded up, so even one kill shows: 25 of 100 is 59.75, drawn as 60. A total of 0 or less
    // skips the division and counts as full, and a negative count of kills is taken as 0.
    int bar = task.total > 0 ? std::min(static_cast<int>(std::ceil(static_cast<double>(RowBar) / task.total *
                                                                    std::max(task.done, 0))),
                                        RowBar)
                             : RowBar;
    // A do-not-kill bar shrinks instead, full at no kills and gone at the limit: 25 of 100 leaves
    // 239 - 60 = 179.
    if (doNotKill)
        bar = RowBar - bar;
    if (bar > 0)
        graphics->FillRect(doNotKill ? colour : LineColour, x + 2, y + 2, bar, RowHeight - 4);
    std::string label = task.GetTitle();
    DrawTextAt(graphics, label, x + 5, y + 5, RowTextColour, true, nullptr);
    std::string right = finished && doNotKill ? "Failed"
                        : finished            ? "Done"
                                              : std::to_string(int64_t{task.total} - task.done) +
                                         (label.size() < ShortLabel ? " left" : "");
    DrawTextAt(graphics, right, x + Width - 5 - WidthIn(window, nullptr, right), y + 5, RowTextColour, true, nullptr);
    if (task.description.empty())
        return;
    AddTooltip(x, y, Width, RowHeight,
               doNotKill ? "Do not kill this monster."
               : finished ? "Return to " + task.description + " to finish this task."
                          : "This task is from " + task.description + ".");
}

void ExperienceCalculator::HideTooltips() {
    if (tooltipCounter == 0)
        return;
    if (KGUI* gui = window.GetGUI())
        gui->RemoveTooltipAreas(TooltipOwner);
    tooltipCounter = 0;
}

// Lays the parts out downwards, y moving past each one drawn. OnClick works out the same positions
// on its own, so a change of spacing here has to be made there too. The last frame's tooltip areas
// go first, since rows may have moved or gone.
void ExperienceCalculator::Draw() {
    KGraphics* graphics = window.GetGraphics();
    KGUI* gui = window.GetGUI();
    if (gui)
        gui->RemoveTooltipAreas(TooltipOwner);
    tooltipCounter = 0;
    DrawHeader(left, top, "Level progress", experienceOpen, player.abilities.levelPercent);
    int y = top + HeaderStep;
    if (experienceOpen) {
        if (gui && gui->theme)
            gui->theme->DrawFrame(graphics, left, y, Width, SectionHeight, LineColour, LineColour, FillColour, 0, 0);
        if (startTime != 0) {
            Figures figures = ComputeFigures();
            const std::string labels[] = {"Experience per hour:", "Experience to advance:", "Time left to advance:"};
            const std::string* values[] = {&figures.perHour, &figures.toAdvance, &figures.timeLeft};
            for (int row = 0; row < 3; ++row) {
                int rowY = y + 5 + 16 * row;
                DrawTextAt(graphics, labels[row], left + 5, rowY, LineColour, true, SmallFont);
                DrawTextAt(graphics, *values[row], left + Width - 5 - WidthIn(window, SmallFont, *values[row]), rowY,
                           LineColour, false, SmallFont);
            }
        }
        graphics->FillRect(LineColour, left + 6, y + 58, 231, 1);
        // The same band OnClick tests as g + 62 to g + 75, so "Reset" lights up exactly where a
        // press works.
        bool overReset = MouseIn(left, y + 62, Width, 13);
        DrawTextAt(graphics, "Reset", left + 121 - WidthIn(window, SmallFont, "Reset") / 2, y + 60,
                   overReset ? (LineColour | Opaque) : LineColour, false, SmallFont);
        y += SectionStep;
    }
    if (tasks.empty())
        return;
    if (!tasksOpen) {
        const KillTask& first = tasks.front();
        int percent = first.total > 0 ? static_cast<int>(std::ceil(static_cast<double>(first.done) / first.total * 100))
                                      : 100;
        DrawHeader(left, y, "Current tasks", false, percent);
        return;
    }
    for (const KillTask& task : tasks) {
        DrawTask(task, left, y);
        y += RowStep;
    }
}

bool ExperienceCalculator::OnClick(int x, int y, bool leftButton) {
    KGUI* gui = window.GetGUI();
    if (!options.GetExperienceCalculator() || (gui && gui->ControlAt(static_cast<float>(x), static_cast<float>(y))) ||
        x < left || x > left + Width || y < top)
        return false;
    if (y <= top + HeaderHeight) {
        experienceOpen = !experienceOpen;
        return true;
    }
    int g = top + HeaderStep;
    if (experienceOpen) {
        if (leftButton && y >= g + 62 && y <= g + 75) {
            // Zeroing the baseline gets StartTracking past its early return, so the rate counts
            // again from the present experience and time.
            startExperience = 0;
            StartTracking(player.experience);
            return true;
        }
        g += SectionStep;
    }
    if (tasks.empty())
        return false;
    if (!tasksOpen) {
        if (y < g || y > g + HeaderHeight)
            return false;
        tasksOpen = true;
        return true;
    }
    for (size_t i = 0; i < tasks.size(); ++i) {
        int rowY = g + static_cast<int>(i) * RowStep;
        // Rows are 30 apart and take presses from rowY to rowY + 26; a press in the gap between
        // two rows matches none and is not taken.
        if (y < rowY || y > rowY + RowHeight + 1)
            continue;
        // A left press on a row folds the whole list. A right press stops the tracking of a
        // bestiary monster; on a server task it changes nothing but is still taken.
        if (leftButton)
            tasksOpen = false;
        else if (tasks[i].id < 0)
            library.SetMonsterTracked(tasks[i].name, false);
        return true;
    }
    return false;
}
