/*
 * Builds a column of selectors and check boxes that show the stored interface settings and write
 * each change back at once. Theme, font and skin handlers store the choice and then apply it to
 * Main or to the root control, so the running GUI follows without a restart. Stat bars and the
 * dual interface store theirs and then lay the game screen out again. The remaining boxes only go
 * through their setters.
 */
#include "app/OptionsInterfaceControl.h"

#include "app/Main.h"
#include "app/OptionsPageControls.h"
#include "engine/FontRegistry.h"
#include "engine/KWindow.h"
#include "gamescreen/GameScreen.h"
#include "gui/GUICheckbox.h"
#include "gui/GUILinearLayout.h"
#include "gui/GUISelector.h"
#include "gui/KGUI.h"
#include "panels/SideColumn.h"
#include "settings/Options.h"
#include "settings/Settings.h"

#include <functional>

using namespace OptionsPage;

namespace {

// Sprite key -> the registry's row of that font; the last match wins, none shows the first.
int FontIndex(int key) {
    const std::vector<FontDefinition>& fonts = FontRegistry();
    int index = 0;
    for (size_t i = 0; i < fonts.size(); ++i) {
        if (fonts[i].spriteId == key)
            index = static_cast<int>(i);
    }
    return index;
}

// Stores the font's sprite key, not its position in the registry, and FontIndex turns the key back
// into a position when the page is built. An index outside the registry changes nothing.
void ChooseFont(int index) {
    const std::vector<FontDefinition>& fonts = FontRegistry();
    if (index < 0 || static_cast<size_t>(index) >= fonts.size())
        return;
    int key = fonts[static_cast<size_t>(index)].spriteId;
    StoredOptions().SetFont(key);
    Main::GetInstance()->SetFont(key);
}

void ChooseSkin(int index) {
    Options& options = StoredOptions();
    if (index < 0 || static_cast<size_t>(index) >= options.GetBackgrounds().size())
        return;
    int sprite = options.GetBackgroundSprite(index);
    options.SetSkin(sprite);
    GUIControl* root = Main::GetInstance()->GetWindow()->GetGUI()->root;
    root->SetBackgroundSprite(sprite);
    // The shade getters take no skin, so SetSkin has to come first for the frame colors to be
    // those of the new background.
    root->SetFrameColors(options.GetSkinLightShade().Value(), options.GetSkinDarkShade().Value());
}

// There is no separate on/off setting: the stored width is the switch. Ticking writes 165 and
// unticking writes 0, and the constructor ticks the box for any width above 0. The column gets its
// new width before the relayout, which would otherwise work with the old one.
void SetDualInterface(bool on) {
    int width = on ? OptionsInterfaceControl::DualInterfaceWidth : 0;
    StoredOptions().WriteInt(Settings::LeftBarWidth, width);
    if (GameScreen* screen = Main::GetInstance()->GetGameScreen())
        screen->leftColumn->SetWidth(width, screen->window->GetWidth());
    RelayoutGameScreen();
}

} // namespace

OptionsInterfaceControl::OptionsInterfaceControl() {
    Options& options = StoredOptions();
    GUILinearLayout* column = AddColumn(*this);

    // Any stored value other than 0 shows as "Classic", while a choice stores exactly 0 or 1.
    GUISelector* theme = MakeSelector("Theme", {"Modern", "Classic"}, options.GetTheme() != 0 ? 1 : 0, [](int index) {
        StoredOptions().SetTheme(index == 1 ? 1 : 0);
        Main::GetInstance()->SetTheme(StoredOptions().GetTheme());
    });
    theme->id = ThemeId;

    // The names keep the registry's order, since ChooseFont uses the selector's index directly as
    // a registry index. The skin names below follow GetBackgrounds for the same reason.
    std::vector<std::string> fontNames;
    for (const FontDefinition& font : FontRegistry())
        fontNames.push_back(font.name);
    GUISelector* font = MakeSelector("Font", fontNames, FontIndex(options.GetFont()), ChooseFont);
    font->id = FontId;

    std::vector<std::string> skinNames;
    for (const BackgroundChoice& background : options.GetBackgrounds())
        skinNames.push_back(background.name);
    GUISelector* skin = MakeSelector("Skin", skinNames, static_cast<int>(options.GetSkinIndex()), ChooseSkin);
    skin->id = SkinId;

    GUISelector* statBars =
        MakeSelector("Stat bars", {"Hide", "Sides", "Top", "Bottom"}, options.GetStatBarPosition(), [](int index) {
            StoredOptions().SetStatBarPosition(index);
            RelayoutGameScreen();
        });
    statBars->id = StatBarsId;

    GUICheckbox* dual = MakeCheckbox("Enable dual interface", options.GetLeftBarWidth() > 0, SetDualInterface);
    dual->id = DualInterfaceId;

    for (GUIControl* control : std::initializer_list<GUIControl*>{
             theme, font, skin, statBars, dual,
             MakeSettingBox(WindowsRightId, "Force new windows to the right", &Options::GetForceWindowsRight,
                        &Options::SetForceWindowsRight),
             MakeSettingBox(AutoOpenTabId, "Automatically open private chat tabs", &Options::GetAutoOpenTab,
                        &Options::SetAutoOpenTab),
             MakeSettingBox(ExperienceId, "Show experience and kill counters", &Options::GetExperienceCalculator,
                        &Options::SetExperienceCalculator),
             MakeSettingBox(LootIndicatorId, "Show new loot indicators", &Options::GetLootIndicator,
                        &Options::SetLootIndicator),
             MakeSettingBox(LatencyId, "Show network latency indicator", &Options::GetLatencyIndicator,
                        &Options::SetLatencyIndicator)})
        column->AddChild(control, true);
}
