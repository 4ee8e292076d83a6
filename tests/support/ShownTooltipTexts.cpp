/*
 * Gathers the descendants of the shown tooltip's control and keeps the text of those that are
 * GUIText, in a set that merges repeats.
 */
#include "ShownTooltipTexts.h"

#include "gui/GUIText.h"
#include "gui/KGUI.h"

#include <list>

std::set<std::string> ShownTooltipTexts(KGUI& gui) {
    std::set<std::string> texts;
    if (!gui.shownTooltip || gui.shownTooltip->control == nullptr)
        return texts;
    std::list<GUIControl*> pieces;
    gui.shownTooltip->control->GetDescendants(pieces);
    for (GUIControl* piece : pieces)
        if (auto* text = dynamic_cast<GUIText*>(piece))
            texts.insert(text->text);
    return texts;
}
