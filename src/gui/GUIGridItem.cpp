/*
 * Builds a grid cell from its texts, icon and tooltip; the remaining fields keep their defaults.
 */
#include "gui/GUIGridItem.h"

GUIGridItem::GUIGridItem(std::string title, std::string subtitle, int icon, Texture* iconTexture,
                         GUITooltip* tooltip)
    : title(std::move(title)), subtitle(std::move(subtitle)), icon(icon), iconTexture(iconTexture),
      tooltip(tooltip) {}
