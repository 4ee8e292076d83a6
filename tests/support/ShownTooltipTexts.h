#pragma once
#include <set>
#include <string>

class KGUI;

// The texts of the tooltip the interface shows now, each once; empty when it shows none.
std::set<std::string> ShownTooltipTexts(KGUI& gui);
