// The subclass library: the page table, the building of a page (spell icons, talent hover areas),
// its drawing, and the window that follows the library store.
#include "dialogs/library_social/SubclassWindow.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/TextFormat.h"
#include "engine/Texture.h"
#include "gui/GUIButton.h"
#include "gui/KGUI.h"
#include "login/GameWebsite.h"
#include "protocol/Vocations.h"
#include "stores/LibraryStore.h"
#include "stores/PlayerStore.h"

#include <algorithm>

namespace {

constexpr int Width = 790;
constexpr int Height = 480;
constexpr int ButtonWidth = 105;
constexpr int ButtonHeight = 32;
// Sprites of a button at rest and of one that is hovered, pressed or marked as the chosen
// subclass.
constexpr int PlainSprite = 12009;
constexpr int LitSprite = 12010;
constexpr int HeaderSprite = 12103;
// The subclass number is added to each base. Numbers 1 to 7 give 12104 to 12110 for A, 12111 to
// 12117 for C and 12118 to 12124 for B, so the ranges do not overlap and the header's 12103 stays
// free.
constexpr int PictureABase = 12103;
constexpr int PictureBBase = 12117;
constexpr int PictureCBase = 12110;
constexpr int SpellIconSide = 32;
constexpr int HoverSide = 42;
// Hover areas mark the talents that the pictures show: those of the highest level and those of
// the choose-one tiers.
constexpr int PictureTalentLevel = 15;
constexpr unsigned TooltipColumns = 70;
constexpr const char* GuidesPath = "/wiki/Guides";

void SetLook(GUIButton& button, int normal, int hover, int pressed, int disabled) {
    button.normalSprite = normal;
    button.hoverSprite = hover;
    button.pressedSprite = pressed;
    button.disabledSprite = disabled;
}

GUIButton* AddButton(GUIControl& parent, const std::string& text, int x, int y) {
    auto* button = new GUIButton;
    button->SetRect(x, y, ButtonWidth, ButtonHeight);
    SetLook(*button, PlainSprite, LitSprite, LitSprite, PlainSprite);
    button->SetText(text);
    parent.AddChild(button, true);
    return button;
}

void DrawSpriteAt(KWindow* window, int sprite, int x, int y) {
    if (!window)
        return;
    if (Texture* texture = window->GetSpriteStore()->GetTexture(sprite))
        window->GetGraphics()->DrawSprite(texture, x, y);
}

// Copies the pointers into a vector; the controls still belong to their parent.
std::vector<GUIControl*> ChildrenOf(const GUIControl& control) {
    std::list<GUIControl*> children = control.GetChildren();
    return {children.begin(), children.end()};
}

} // namespace

SubclassDialog::SubclassDialog(std::function<void(const std::string&)> openWebPage)
    : subclassButtons(new GUIControl), pageControls(new GUIControl) {
    id = WindowId;
    SetRect(0, 0, Width, Height);
    // Two containers, so that Build can delete a page's controls without touching the subclass
    // buttons, one of which may be running the click that called it.
    AddChild(subclassButtons, true);
    AddChild(pageControls, true);
    // Queued with the GUI, so that opening the window again in the same frame finds it gone.
    AddButton(*this, "Close", 343, 460)->onClick = [this](int, int) {
        if (window)
            window->GetGUI()->RemoveLater(WindowId);
    };
    // The callback moves into the handler, which is its only holder from here on.
    AddButton(*this, "Read guide", 335, 390)->onClick = [open = std::move(openWebPage)](int, int) {
        if (open)
            open(GameWikiPage(GuidesPath));
    };
}

// Subclass 2 gives {2, 12105, 12119, 12112}. The number is not checked here; callers pass 1 to
// Subclasses.
SubclassDialog::Page SubclassDialog::PageOf(int subclass) {
    return {subclass, PictureABase + subclass, PictureBBase + subclass, PictureCBase + subclass};
}

std::vector<GUIControl*> SubclassDialog::GetPageControls() const {
    return ChildrenOf(*pageControls);
}

std::vector<GUIControl*> SubclassDialog::GetSubclassButtons() const {
    return ChildrenOf(*subclassButtons);
}

// The first argument is ignored. Spells and trees must both be in place before the Build at the
// end, which reads them.
void SubclassDialog::SetData(int, std::vector<SpellInfo> newSpells, std::vector<TalentTree> newTrees) {
    spells = std::move(newSpells);
    // Sorted once per data: sorted and reversed again at every page, spells of equal mana and
    // name would swap places each time.
    std::stable_sort(spells.begin(), spells.end(), [](const SpellInfo& a, const SpellInfo& b) {
        if (a.manaUsage != b.manaUsage)
            return a.manaUsage < b.manaUsage;
        return a.name < b.name;
    });
    // Reversing turns the names round as well: A and B at 20 mana and C at 50 end up as C, B, A.
    std::reverse(spells.begin(), spells.end());
    trees = std::move(newTrees);
    subclassButtons->DeleteChildren();
    for (int n = 1; n <= Subclasses; ++n) {
        // The buttons start 110 apart, from x + 10 to x + 670; the last ends at 775, inside the
        // width of 790.
        GUIButton* button = AddButton(*subclassButtons, GetVocationName(n), x + 10 + 110 * (n - 1), y);
        button->onClick = [this, n, button](int, int) {
            Build(PageOf(n));
            // Every button is put back to the plain look first, then the clicked one is lit, so
            // just one is marked.
            for (GUIControl* other : GetSubclassButtons())
                if (auto* plain = dynamic_cast<GUIButton*>(other))
                    SetLook(*plain, PlainSprite, LitSprite, LitSprite, PlainSprite);
            SetLook(*button, LitSprite, LitSprite, LitSprite, LitSprite);
        };
    }
    Build(PageOf(1));
}

void SubclassDialog::Build(const Page& shown) {
    pageControls->DeleteChildren();
    page = shown;
    int k = 0;
    // The spells are already sorted, so the first nine that match are those with the highest mana
    // usage.
    for (const SpellInfo& spell : spells) {
        if (spell.vocation != page[0])
            continue;
        auto* icon = new GUIButton;
        // Nine icons in steps of 40 reach from x + 400 to x + 752.
        icon->SetRect(x + 400 + 40 * k, y + 112, SpellIconSide, SpellIconSide);
        SetLook(*icon, spell.id, spell.id, spell.id, spell.id);
        icon->SetTooltipText(WrapByLength(spell.description, TooltipColumns));
        pageControls->AddChild(icon, true);
        ++k;
        // The container holds only icons at this point, so its size counts them. Adding the hover
        // areas earlier would use up the limit.
        if (pageControls->children.size() >= MaxSpellIcons)
            break;
    }
    auto addArea = [this](const TalentInfo& talent, int areaX, int areaY) {
        auto* area = new GUIControl;
        area->SetRect(areaX, areaY, HoverSide, HoverSide);
        area->SetTooltipText(talent.name + "\n" + talent.description);
        pageControls->AddChild(area, true);
    };
    // The counter restarts for each row and advances only for areas added, so skipped talents
    // leave no gap. The third area of this row starts at x + 590.
    k = 0;
    for (const TalentTree& tree : trees)
        if (tree.subclass == page[0])
            for (const TalentTier& tier : tree.tiers)
                for (const TalentInfo& talent : tier.talents)
                    if (talent.maxLevel == PictureTalentLevel)
                        addArea(talent, x + 480 + 55 * k++, y + 170);
    // A talent of level 15 in a choose-one tier gets an area in both rows.
    k = 0;
    for (const TalentTree& tree : trees)
        if (tree.subclass == page[0])
            for (const TalentTier& tier : tree.tiers)
                if (tier.onlyOne)
                    for (const TalentInfo& talent : tier.talents)
                        addArea(talent, x + 590 + 55 * k++, y + 230);
}

void SubclassDialog::Draw() {
    GUIDialog::Draw();
    DrawSpriteAt(window, HeaderSprite, x, y + 40);
    // Before the first Build there is no page, and only the header is drawn.
    if (page[0] == 0)
        return;
    DrawSpriteAt(window, page[1], x + 12, y + 70);
    DrawSpriteAt(window, page[2], x + 320, y + 70);
    DrawSpriteAt(window, page[3], x + 260, y + 290);
}

SubclassWindow::SubclassWindow(LibraryStore& library, PlayerStore& player,
                               std::function<void(const std::string&)> openWebPage)
    : SubclassDialog(std::move(openWebPage)), library(library), player(player) {
    // The subscription exists before the requests below, so changes they cause reach Refresh.
    connection = library.changed.Connect([this] { Refresh(); });
    Refresh();
    library.RequestSpells();
    // The result is not used; the call is there for what it makes the store do.
    library.GetSubclasses();
}

SubclassWindow::~SubclassWindow() {
    // Ends the subscription before the base class is destroyed, since Refresh writes to the base's
    // data.
    connection.reset();
}

// Rebuilds everything, so a change of the store also brings the window back to subclass 1 with no
// button marked.
void SubclassWindow::Refresh() {
    SetData(player.subclass, library.GetSpells(), library.GetTalentTrees());
}
