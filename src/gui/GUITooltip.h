#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gui/GUILinearLayout.h"

class GUIText;

// One row of a rich tooltip; the controls in the two vectors are handed over to the tooltip.
struct GUITooltipRow {
    uint16_t titleIcon = 0;
    std::string title;
    // 0: title in the row colour, 1: title in gold, anything else: the inherited text colour.
    int colorMode = 0;
    uint32_t color = 0xf0ffffff;
    std::string subLine1;
    std::string subLine2;
    std::string subLine3;
    uint16_t trailingIcon = 0;
    std::vector<GUIControl*> controlsAfter;
    std::vector<GUIControl*> controlsBefore;
    bool separator = false;
};

// A column of label rows on a translucent frame, shown next to the mouse by the GUI manager.
class GUITooltip : public GUILinearLayout {
public:
    GUITooltip();

    GUIText* AddRow(GUITooltipRow row);
    void AddLine(const std::string& text, uint32_t color);
    void Clear();

    void Measure() override;
    bool DrawsThisFrame() override;
    void Draw() override;

private:
    // Set by every change of the content: the panel and its rows skip one frame so that they are
    // not drawn at a size that the new rows have not settled yet.
    bool settling = false;
};
