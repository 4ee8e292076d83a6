#include "panels/SideColumn.h"

#include "gui/GUIControl.h"
#include "gui/GUITheme.h"
#include "gui/KGUI.h"

#include <algorithm>

namespace {

constexpr uint32_t PanelFrameFlags = 0x800;

} // namespace

int SideColumn::SetWidth(int value, int screenWidth) {
    if (!left || value > 0)
        value = std::clamp(value, MinWidth, MaxWidth);
    else
        value = 0;
    int limit = (screenWidth - ViewReserve) / 2;
    width = std::min(value, limit);
    return limit;
}

void SideColumn::Draw(KGraphics& graphics, const KGUI& gui, int screenWidth, int screenHeight, int skin) const {
    if (width <= 0 || !gui.theme)
        return;
    int x = left ? 0 : screenWidth - width;
    GUIStyle style = gui.root ? gui.root->GetStyle() : GUIStyle{};
    gui.theme->DrawBackground(&graphics, x, 0, width, screenHeight, skin);
    gui.theme->DrawFrame(&graphics, x, 0, width, screenHeight, style.lightColor, style.darkColor, 0, PanelFrameFlags, 0);
}
