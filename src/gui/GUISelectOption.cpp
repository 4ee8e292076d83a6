/*
 * Builds a row by moving the four texts out of their by-value parameters; members not listed keep
 * the header's defaults, such as alpha 255.
 */
#include "gui/GUISelectOption.h"

#include <utility>

GUISelectOption::GUISelectOption(std::string text, std::string rightText, int icon, std::string detail,
                                 std::string detailRight, Texture* texture, GUITooltip* rowTooltip)
    : text(std::move(text)), rightText(std::move(rightText)), detail(std::move(detail)),
      detailRight(std::move(detailRight)), icon(icon), texture(texture), rowTooltip(rowTooltip) {}
