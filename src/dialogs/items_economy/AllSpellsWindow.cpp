/*
 * Shows the spell library by class, with a description and requirements for the chosen spell. The
 * library store supplies the spells: when it signals a change, or when a tab is pressed, the
 * window takes a fresh sorted copy and lists the spells of the current class. The chosen row is
 * turned back into a spell by counting through that same copy, so list and copy have to be renewed
 * together. Details are drawn after the dialog on each frame, from whatever is selected then.
 * Opening shows what the store already holds and then asks for the spells.
 */
#include "dialogs/items_economy/AllSpellsWindow.h"

#include "engine/Color.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUILine.h"
#include "gui/GUISelect.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"
#include "protocol/Vocations.h"
#include "stores/ChangeSignal.h"
#include "stores/LibraryStore.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<const char*, 3> ClassNames = {"Warrior", "Ranger", "Mage"};
constexpr uint32_t TabStripFill = 0x32000000;
constexpr uint32_t DetailText = 0xffc8c8c8;
constexpr uint32_t NoChoiceText = 0xff808080;
constexpr int TabWidth = 103;
// One pixel larger than the icon on each side: the frame starts at x + 26 and the icon at x + 27,
// so 1 + 32 + 1 = 34.
constexpr int IconFrameSize = 34;
constexpr int IconSize = 32;

} // namespace

AllSpellsWindow::AllSpellsWindow(KWindow& window, LibraryStore& library, std::function<void()> requestSpells)
    : window(window), library(library), requestSpells(std::move(requestSpells)) {
    // The signal may come at any time; Refresh returns at once while there is no list to fill.
    storeConnection = library.changed.Connect([this] { Refresh(); });
}

AllSpellsWindow::~AllSpellsWindow() {
    Close();
}

// Groups spells by vocation name and orders each group by rising mana usage, so within one
// vocation a spell of 20 comes before one of 60.
bool AllSpellsWindow::CompareSpells(const SpellInfo& a, const SpellInfo& b) {
    if (a.vocation == b.vocation)
        return a.manaUsage < b.manaUsage;
    // Without the numbers, spells of two unnamed vocations would neither sort first while those
    // of one are ordered: no strict weak ordering, which std::sort needs (the order came out
    // scrambled, and the behaviour is undefined).
    std::string aName = GetVocationName(a.vocation);
    std::string bName = GetVocationName(b.vocation);
    if (aName != bName)
        return aName < bName;
    return a.vocation < b.vocation;
}

void AllSpellsWindow::OpenWindow() {
    KGUI* gui = window.GetGUI();
    // A window closed this frame is gone before the opening decides.
    if (!gui->FindStayingWindow(WindowId)) {
        spellClass = 1;
        auto* dialog = new GUIDialog;
        dialog->id = WindowId;
        dialog->SetRect(window.GetWidth() / 2 - Width / 2, window.GetHeight() / 2 - Height / 2, Width, Height);
        dialog->SetTitle("Spell Library");
        gui->AddControl(dialog, true);
        *alive = false;
        // Each window gets a flag of its own. The destroy handler of an earlier window, should it
        // run late, then clears only the old flag and leaves the handlers of this window working.
        alive = std::make_shared<bool>(true);
        dialog->AddDestroyHandler([living = alive] { *living = false; });
        dialog->onAfterDraw = [this, living = alive, dialog] {
            if (*living)
                DrawDetails(*dialog);
        };
        int x = dialog->x, y = dialog->y;
        auto* tabs = new GUITabgroup;
        tabs->id = TabsId;
        tabs->SetRect(x + 20, y + 38, 311, 20);
        tabs->SetTabSize(TabWidth);
        dialog->AddChild(tabs, true);
        tabs->fillColor = TabStripFill;
        for (size_t i = 0; i < ClassNames.size(); ++i) {
            auto* tab = new GUITab;
            // Tab ids run on from WarriorTabId, and classes count from 1: index 0 is the first tab
            // and selects class 1, the value spellClass starts with.
            tab->id = WarriorTabId + static_cast<int>(i);
            tab->title = ClassNames[i];
            tabs->AddTab(tab);
            tab->fillColor = 0;
            tab->onLeftPress = [this, living = alive, i] {
                if (*living)
                    SelectClass(static_cast<int>(i) + 1);
            };
        }
        auto* list = new GUISelect;
        list->id = ListId;
        list->SetRect(x + 20, y + 65, 310, 202);
        dialog->AddChild(list, true);
        list->fillColor = DialogPanelFill;
        GUITextbox* description = AddDialogTextbox(*dialog, DescriptionId, 26, 316, 298, 76);
        description->AddFlags(GUIControlFlag::MultiLine | GUIControlFlag::ReadOnly);
        description->textColor = DetailText;
        description->SetText(StartText);
        AddDialogLine(*dialog, 7, 417, 336);
        auto* close = AddDialogButton(*dialog, "Close", CloseId, 0, 427, 95, 25);
        // The x given to the helper is only a placeholder. The button is centred on the screen
        // here, 47 being half its width of 95 rounded down.
        close->SetPosition(window.GetWidth() / 2 - 47, y + 427);
        close->onClick = [this, living = alive](int, int) {
            if (*living)
                Close();
        };
    }
    // The stored spells are shown first, so the list is not blank during the request. An answer
    // that changes the store comes back through its signal and refreshes again.
    Refresh();
    if (requestSpells)
        requestSpells();
}

// Also called by the destructor, so it has to cope with a missing GUI and with a window that is
// not open. The copy of the spells is dropped in either case.
void AllSpellsWindow::Close() {
    KGUI* gui = window.GetGUI();
    if (gui && gui->FindWindow(WindowId))
        CloseDialogToChat(*gui, WindowId);
    spells.clear();
}

void AllSpellsWindow::SelectClass(int chosen) {
    spellClass = chosen;
    Refresh();
}

GUISelect* AllSpellsWindow::FindList() const {
    return dynamic_cast<GUISelect*>(window.GetGUI()->FindIn(WindowId, ListId));
}

void AllSpellsWindow::Refresh() {
    // Only the window's list reads the copy: a window opened takes its own.
    GUISelect* list = FindList();
    if (!list)
        return;
    spells = library.GetSpells();
    // Sorts the window's own copy; the order in the store stays as it is.
    std::sort(spells.begin(), spells.end(), CompareSpells);
    list->Clear();
    std::vector<GUISelectOption> rows;
    // Row n is the nth spell of the current class in sorted order. ChosenSpell counts by the same
    // rule, so a change to this filter must be made there too.
    for (const SpellInfo& spell : spells)
        if (spell.spellClass == spellClass) {
            GUISelectOption row;
            row.text = spell.name;
            row.rightText = GetVocationName(spell.vocation);
            rows.push_back(std::move(row));
        }
    list->AddOptions(rows);
}

// The result points into the copy and holds only until the next Refresh or Close.
const SpellInfo* AllSpellsWindow::ChosenSpell() const {
    GUISelect* list = FindList();
    if (!list || !list->GetSelectedItem())
        return nullptr;
    int wanted = list->selected;
    // The count goes down only on spells of the current class, because the class test comes first.
    // With classes 1, 2, 1, 1, class 1 shown and row 2 selected, the elements at 0 and 2 use up
    // the count and the one at 3 is returned.
    for (const SpellInfo& spell : spells)
        if (spell.spellClass == spellClass && wanted-- == 0)
            return &spell;
    return nullptr;
}

void AllSpellsWindow::DrawDetails(GUIDialog& dialog) {
    KGraphics* graphics = window.GetGraphics();
    KGUI* gui = window.GetGUI();
    if (!graphics || !gui->root)
        return;
    uint32_t light = gui->root->lightColor;
    uint32_t dark = gui->root->darkColor;
    int x = dialog.x, y = dialog.y;
    graphics->DrawBevelBox(x + 10, y + 30, dialog.requestedWidth - 20, dialog.requestedHeight - 85, light, dark,
                           DialogPanelFill);
    graphics->DrawBevelBox(x + 20, y + 272, dialog.requestedWidth - 40, 126, light, dark, DialogPanelFill);
    const SpellInfo* spell = ChosenSpell();
    KFont* font = window.GetDefaultFont();
    if (!spell) {
        Color grey = Color::FromValue(NoChoiceText);
        // Half the text width is taken off the middle of the dialog to centre the line; without a
        // font the width is 0 and the text starts at the middle.
        int width = font ? font->TextWidth(NoChoice) : 0;
        graphics->DrawText(NoChoice, x + dialog.requestedWidth / 2 - width / 2, y + 285, &grey, true, font);
        return;
    }
    graphics->DrawBevelBox(x + 26, y + 277, IconFrameSize, IconFrameSize, light, dark, 0);
    // Only a positive id is looked up as a sprite; otherwise the frame stays empty.
    if (SpriteStore* sprites = window.GetSpriteStore(); sprites && spell->id > 0)
        graphics->DrawSprite(sprites->GetTexture(static_cast<unsigned>(spell->id)), x + 27, y + 278, IconSize,
                             IconSize);
    Color text = Color::FromValue(DetailText);
    graphics->DrawText("This spell requires magic level " + std::to_string(spell->magicLevel) + ".", x + 66, y + 278,
                       &text, true, font);
    graphics->DrawText("The mana usage is " + std::to_string(spell->manaUsage) + ".", x + 66, y + 293, &text, true,
                       font);
    std::string description = spell->description.empty() ? std::string(NoDescription) : spell->description + "\n";
    auto* box = dynamic_cast<GUITextbox*>(dialog.FindById(DescriptionId));
    // The text is set only when it differs, so a description being read is not reset on every
    // frame. The comparison includes the line break added above, just as it was set.
    if (box && box->GetText() != description)
        box->SetText(description);
}
