#pragma once
#include "engine/Color.h"

#include <cstdint>
#include <string>
#include <vector>

class PlayerStore;
struct CombatStatistics;

// One row of the "Abilities" window, as it is drawn from the top down: an optional divider
// above it, its tooltip, the label on the left, the text on the right and an optional bar.
struct StatusRow {
    // The tooltip's key (the window's tooltip area is key + TooltipAreaBase); NoTooltip for none.
    static constexpr int NoTooltip = -1;
    static constexpr int NoBar = -1;

    bool dividerAbove = false;
    int tooltipKey = NoTooltip;
    std::vector<std::string> tooltip;
    std::string label;
    std::string text;
    // 0..100 and more (drawn at most full); NoBar for a text row.
    int barPercent = NoBar;
    Color barColour;
    // Drawn faint (the paused stamina).
    bool faint = false;
    // The stamina row, beside which the pause button stands.
    bool stamina = false;
};

// The rows of the window's two tabs, from the player store's figures, combat figures and pet
// record, the option "stat_colors" and the window's width.
namespace StatusRows {

inline constexpr int TooltipAreaBase = 50;
// From this width on the resistances get their long labels.
inline constexpr int LongLabelWidth = 190;
// Vocation whose stats show "Areal Arrow".
inline constexpr int ArcherVocation = 2;

// The number as a row shows it: in thousands followed by "k" from 10,000,000 on; a bonus other
// than 0 follows as " + b" or " - |b|".
std::string ValueText(int64_t value, int bonus);
// One decimal when the value has a fractional part, else none.
std::string FormatFloat(float value);

std::vector<StatusRow> Skills(const PlayerStore& player, int statColors);
std::vector<StatusRow> Stats(const CombatStatistics& combat, int vocation, int windowWidth);

} // namespace StatusRows
