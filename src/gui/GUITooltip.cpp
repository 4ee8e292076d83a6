/*
 * Builds a tooltip panel as a column of rows, each a horizontal line of labels and handed-in
 * controls, and draws its themed frame. Adding a row or clearing the panel marks the content as
 * settling. Measure collapses a nearly empty panel to width 0, and DrawsThisFrame then holds back
 * one frame once the width is above 30, so new content is first drawn on the frame after that.
 */
#include "gui/GUITooltip.h"

#include <utility>

#include "gui/GUILine.h"
#include "gui/GUIText.h"
#include "gui/GUITheme.h"

namespace {
constexpr uint32_t Gold = 0xff00c8f0;

GUIText* AddLabel(GUIControl* row, const std::string& text, int rightPadding) {
    auto* label = new GUIText();
    label->text = text;
    row->AddChild(label, true);
    label->SetPadding(0, rightPadding, 0, 0);
    return label;
}
} // namespace

GUITooltip::GUITooltip() : GUILinearLayout(1) {
    fillColor = 0xa0000000;
    SetPadding(10, 10, 10, 10);
    SetSpacing(2);
}

// Returns the subLine2 label, or null for a separator or an empty subLine2.
GUIText* GUITooltip::AddRow(GUITooltipRow row) {
    auto* line = new GUILinearLayout(0);
    AddChild(line, true);
    settling = true;
    if (row.separator) {
        // A transparent line: the separator shows as a gap and keeps the panel from getting narrow.
        auto* gap = new GUILine();
        gap->SetSize(100, 1);
        AddChild(gap, true);
        gap->SetStyleRecursive(GUIStyle{0, 0, 0, 0, 0xff000000, 0xff000000});
        return nullptr;
    }
    for (GUIControl* control : row.controlsBefore) {
        line->AddChild(control, true);
    }
    // The title label is added even when the title is empty, so a row can show its icon alone.
    GUIText* title = AddLabel(line, row.title, 0);
    if (row.titleIcon != 0) {
        title->SetIcon(row.titleIcon);
    }
    if (row.colorMode == 0) {
        title->textColor = row.color;
    } else if (row.colorMode == 1) {
        title->textColor = Gold;
    }
    if (!row.subLine1.empty()) {
        AddLabel(line, row.subLine1, 10)->textColor = 0xa0ffffff;
    }
    GUIText* second = nullptr;
    if (!row.subLine2.empty()) {
        second = AddLabel(line, row.subLine2, 4);
        second->textColor = row.color;
    }
    if (!row.subLine3.empty()) {
        AddLabel(line, row.subLine3, 4)->textColor = 0xe600c8f0;
    }
    if (row.trailingIcon != 0) {
        AddLabel(line, "", 0)->SetIcon(row.trailingIcon);
    }
    for (GUIControl* control : row.controlsAfter) {
        line->AddChild(control, true);
    }
    return second;
}

void GUITooltip::AddLine(const std::string& text, uint32_t color) {
    GUITooltipRow row;
    row.title = text;
    row.color = color;
    AddRow(std::move(row));
}

void GUITooltip::Clear() {
    DeleteChildren();
    settling = true;
}

void GUITooltip::Measure() {
    GUILinearLayout::Measure();
    // A measured width of 30 becomes 0, while 31 is kept.
    if (width <= 30) {
        width = 0;
    }
}

bool GUITooltip::DrawsThisFrame() {
    // The flag stays set while the panel is this narrow, so an empty panel does not use up the
    // skipped frame before its rows arrive.
    if (settling && width > 30) {
        settling = false;
        return false;
    }
    return true;
}

void GUITooltip::Draw() {
    GetTheme()->DrawFrame(GetGraphics(), x, y, width, height, lightColor, darkColor, fillColor,
                          GUIFrameKind::Tooltip, 0);
}
