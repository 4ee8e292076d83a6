// The Character Builder: the looks offered, the window's construction and tabs, the per-frame
// grid state and lock reason, addon cycling and saving.
#include "dialogs/items_economy/OutfitWindow.h"

#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIFlexLayout.h"
#include "gui/GUIFlexParams.h"
#include "gui/GUILine.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"
#include "gui/GUIText.h"
#include "gui/KGUI.h"
#include "login/GameWebsite.h"
#include "panels/ColorPicker.h"
#include "panels/DialogControls.h"
#include "panels/GUITextFrame.h"
#include "panels/OutfitGrid.h"
#include "panels/OutfitPreview.h"
#include "world/OutfitLooks.h"

#include <algorithm>

namespace {

// Matched by position with the titles in OpenWindow, so both lists must keep the same order and
// length.
constexpr int TabIds[] = {32, 195, 194, 193, 33, 34};
constexpr int TabsX = 10;
constexpr int TabsY = 30;
constexpr int TabsWidth = 100;
constexpr int TabsBottomMargin = 85;
constexpr int TabSize = 32;
constexpr int LayoutGap = 10;
constexpr int ContentWidth = 770;
constexpr int PreviewHeight = 200;
constexpr int PickerHeight = 100;
constexpr int LockFrameHeight = 42;
constexpr uint32_t LockTextColour = 0xff6464ff;
constexpr int ShopButtonWidth = 80;
constexpr int OutfitKind = 0;
constexpr int HairKind = OutfitGrid::SmallKind;
// The look shown and saved when the player's current one comes without an outfit.
constexpr int PlainLook = 10;
constexpr int HighestSentSkin = 6;
// A mask of addons is one byte with a bit for each, so more than eight cannot be told apart.
constexpr int MaxAddons = 8;

OutfitWindow::LookEntry EntryOf(const OutfitChoice& choice) {
    return {choice.id, choice.value, choice.extra, static_cast<uint8_t>(choice.kind)};
}

// A code above FromShop becomes Free, so an entry with a lock this window does not know can be
// chosen and saved.
uint8_t KnownLock(uint8_t code) {
    return code <= OutfitWindow::FromShop ? code : static_cast<uint8_t>(OutfitWindow::Free);
}

GUIFlexParams* FlexParams(int direction, float grow) {
    auto* params = new GUIFlexParams;
    params->direction = direction;
    params->grow = grow;
    return params;
}

// The reason of a hair style or beard lock; premium shop locks give none.
std::string PartReason(const char* part, const OutfitWindow::LookEntry& entry) {
    // Only an achievement lock uses the entry's value, as the points needed. An empty result means
    // that the part does not stand in the way of saving.
    switch (entry.lockCode) {
    case OutfitWindow::NeedsPremium:
        return std::string("This ") + part + " requires active Premium Time on your account.";
    case OutfitWindow::FromQuest:
        return std::string("This ") + part + " can be obtained from a quest, task or item.";
    case OutfitWindow::NeedsAchievements:
        return std::string("This ") + part + " requires " + std::to_string(entry.value) + " achievement points.";
    default:
        return {};
    }
}

} // namespace

OutfitWindow::OutfitWindow(KWindow& window, Requests requests) : window(window), requests(std::move(requests)) {}

// The lists are emptied in place, because the tabs' handlers keep references to these very
// vectors.
void OutfitWindow::ClearLooks() {
    outfits.clear();
    hairStyles.clear();
    beards.clear();
}

void OutfitWindow::AddOutfit(LookEntry entry) {
    entry.lockCode = KnownLock(entry.lockCode);
    outfits.push_back(entry);
}

// Addons belong to outfits only, so any count sent with a hair style is dropped; AddBeard does the
// same.
void OutfitWindow::AddHairStyle(LookEntry entry) {
    entry.lockCode = KnownLock(entry.lockCode);
    entry.addonCount = 0;
    hairStyles.push_back(entry);
}

void OutfitWindow::AddBeard(LookEntry entry) {
    entry.lockCode = KnownLock(entry.lockCode);
    entry.addonCount = 0;
    beards.push_back(entry);
}

// The order matters: the lists must be full before OpenWindow copies the outfits into a new grid,
// and the worn look is set last, when the picker and preview exist to show it. Without a worn
// outfit the look from before stays.
void OutfitWindow::Show(const OutfitChoices& choices, const Outfit* worn) {
    ClearLooks();
    for (const OutfitChoice& choice : choices.outfits)
        AddOutfit(EntryOf(choice));
    for (const OutfitChoice& choice : choices.hairStyles)
        AddHairStyle(EntryOf(choice));
    for (const OutfitChoice& choice : choices.beards)
        AddBeard(EntryOf(choice));
    OpenWindow();
    if (worn)
        SetCurrentLook(*worn, choices.flag);
}

GUIDialog* OutfitWindow::GetDialog() const {
    return dynamic_cast<GUIDialog*>(window.GetGUI()->FindWindow(WindowId));
}

void OutfitWindow::OpenWindow() {
    KGUI* gui = window.GetGUI();
    // An open window is kept as it is; one that only waits for its removal does not count, and a
    // new one is built beside it.
    if (gui->IsWindow(built) && !gui->IsRemovalQueued(WindowId))
        return;
    GUIDialog* dialog = OpenCentredDialog(window, WindowId, Width, Height, "Character Builder");
    if (!dialog)
        return;
    built = dialog;
    // A window built while this one's deletion waited keeps its controls.
    dialog->AddDestroyHandler([this, dialog] {
        if (built == dialog)
            Forget();
    });
    dialog->onAfterDraw = [this] { OnFrame(); };
    AddDialogLine(*dialog, 7, 555, 786);
    saveButton = AddDialogButton(*dialog, "Save", SaveId, 292, 565, 95, 25);
    saveButton->onClick = [this](int, int) { Save(); };
    AddDialogButton(*dialog, "Close", CloseId, 413, 565, 95, 25)->onClick = [this](int, int) { Close(); };
    gui->defaultButtonId = SaveId;

    int tabsHeight = Height - TabsBottomMargin;
    auto* tabs = new GUITabgroup;
    tabs->id = TabsId;
    tabs->SetVertical(true);
    tabs->SetTabSize(TabSize);
    tabs->SetRect(dialog->x + TabsX, dialog->y + TabsY, TabsWidth, tabsHeight);
    dialog->AddChild(tabs, true);
    const char* titles[] = {"Body", "Hair", "Beard", "Skin", "Accent", "Accent"};
    std::vector<GUITab*> made;
    for (size_t i = 0; i < std::size(titles); ++i) {
        auto* tab = new GUITab;
        tab->id = TabIds[i];
        tab->title = titles[i];
        tabs->AddTab(tab);
        made.push_back(tab);
    }
    // Each tab pairs the field the colour picker writes with the list the grid shows. Body, Skin
    // and both Accent tabs show the same outfits and differ only in that field.
    AddTab(*made[0], BodyColour, outfits);
    AddTab(*made[1], HairColour, hairStyles);
    AddTab(*made[2], BeardColour, beards);
    AddTab(*made[3], SkinIndex, outfits);
    AddTab(*made[4], FirstAccent, outfits);
    AddTab(*made[5], SecondAccent, outfits);
    tabs->SetActiveTab(made[0]);

    auto* column = new GUIFlexLayout;
    column->SetLayoutParams(FlexParams(2, 0));
    column->SetGap(LayoutGap);
    // The column starts at 10 + 100 + 10 = 120 inside the dialog and is 770 - 100 = 670 wide, so
    // it ends at 790.
    column->SetRect(tabs->x + TabsWidth + LayoutGap, tabs->y, ContentWidth - TabsWidth, tabsHeight);
    dialog->AddChild(column, true);
    preview = new OutfitPreview;
    preview->SetRect(0, 0, 0, PreviewHeight);
    preview->SetLayoutParams(FlexParams(0, 0));
    preview->SetArrowCallback([this](bool right) { CycleAddons(right); });
    column->AddChild(preview, true);
    picker = new ColorPicker;
    picker->SetRect(0, 0, 0, PickerHeight);
    picker->SetLayoutParams(FlexParams(0, 0));
    // The picker's value is copied into the look after each of its draws, whether it changed or
    // not. Whoever changes the target or the look must therefore load the picker as well, or its
    // old value overwrites the new field.
    picker->onAfterDraw = [this] { TargetField() = picker->GetValue(); };
    column->AddChild(picker, true);
    grid = new OutfitGrid;
    // The only child with a grow factor, so it takes the height that the preview, picker and lock
    // frame leave.
    grid->SetLayoutParams(FlexParams(0, 1.0f));
    grid->onPick = [this](uint32_t id) {
        PickedField() = static_cast<int32_t>(id);
        preview->SetOutfit(look);
    };
    column->AddChild(grid, true);
    lockFrame = new GUITextFrame;
    lockFrame->SetRect(0, 0, 0, LockFrameHeight);
    lockFrame->SetLayoutParams(FlexParams(0, 0));
    GUIButton* shop = lockFrame->GetFrame();
    shop->SetText("Visit Shop");
    shop->SetWidth(ShopButtonWidth);
    shop->onClick = [this](int, int) {
        if (requests.openWebPage)
            requests.openWebPage(GameShopPage());
    };
    column->AddChild(lockFrame, true);
    lockFrame->GetText()->textColor = LockTextColour;

    // Brings the window to the state a press on the Body tab gives. This comes after the grid and
    // picker are made, as both calls skip a control that does not exist.
    ShowInGrid(outfits, OutfitKind);
    SetSelectedColor(BodyColour);
    preview->SetOutfit(look);
}

// The handler keeps a reference to the list, not a copy, so a later press shows whatever the list
// holds by then. The list passed must be a member that lives as long as the tab.
void OutfitWindow::AddTab(GUITab& tab, ColourTarget tabTarget, const std::vector<LookEntry>& shown) {
    // Compares addresses, not contents: only the outfits member itself gets the outfit kind, even
    // when another list has equal entries.
    int kind = &shown == &outfits ? OutfitKind : HairKind;
    tab.onLeftPress = [this, tabTarget, &shown, kind] {
        SetSelectedColor(tabTarget);
        ShowInGrid(shown, kind);
    };
}

void OutfitWindow::ShowInGrid(const std::vector<LookEntry>& shown, int kind) {
    if (!grid)
        return;
    std::vector<OutfitGridEntry> entries;
    entries.reserve(shown.size());
    // The grid gets entries of its own, so later changes to the lists reach it only through
    // another call.
    for (const LookEntry& entry : shown)
        entries.push_back({entry.id, entry.value, entry.addonCount, entry.lockCode});
    grid->SetOutfits(std::move(entries), kind);
}

// Gives a reference into the look, so the picker's hook can write through it. Which field it is
// depends on the target at the time of the call, so the reference should not be kept across a
// change of tab.
int32_t& OutfitWindow::TargetField() {
    switch (target) {
    case HairColour:
        return look.colour1;
    case BeardColour:
        return look.colour2;
    case SkinIndex:
        return look.variant;
    case FirstAccent:
        return look.colour4;
    case SecondAccent:
        return look.colour5;
    case BodyColour:
        break;
    }
    return look.colour3;
}

// The field a click in the grid sets: the hair or beard on those two tabs, the outfit itself on
// the others. OnFrame reads the same field to mark the selected entry.
int32_t& OutfitWindow::PickedField() {
    if (target == HairColour)
        return look.secondValue;
    if (target == BeardColour)
        return look.thirdValue;
    return look.look;
}

// The target is set even while no picker exists. With one, the new field's value is loaded at
// once; otherwise the picker's next draw would write the colour of the tab just left into the
// field of the new one.
void OutfitWindow::SetSelectedColor(ColourTarget newTarget) {
    target = newTarget;
    if (!picker)
        return;
    picker->SetMode(target == SkinIndex ? ColorPicker::SixColourMode : 0);
    picker->SetValue(TargetField());
}

void OutfitWindow::SetCurrentLook(const Outfit& worn, bool hasOutfit) {
    look = worn;
    // Only the look and its variant are replaced; the colours, hair and beard of the worn outfit
    // stay.
    if (!hasOutfit) {
        look.look = PlainLook;
        look.variant = 0;
    }
    // Loaded here too, so that the picker's next draw does not put its former colour back into the
    // new look.
    if (picker)
        picker->SetValue(TargetField());
    if (preview)
        preview->SetOutfit(look);
}

// Falls back to the first entry when the id is not listed, so an unlisted look is judged by that
// entry's lock. Null means an empty list. The pointer holds only until the list changes.
const OutfitWindow::LookEntry* OutfitWindow::Matching(const std::vector<LookEntry>& list, uint32_t id) {
    for (const LookEntry& entry : list)
        if (entry.id == id)
            return &entry;
    return list.empty() ? nullptr : &list.front();
}

// Unlike Matching it has no fallback: a look that is not offered gets no addon arrows and cannot
// cycle addons.
const OutfitWindow::LookEntry* OutfitWindow::SelectedOutfit() const {
    for (const LookEntry& entry : outfits)
        if (entry.id == static_cast<uint32_t>(look.look))
            return &entry;
    return nullptr;
}

// The first reason found wins, in the order outfit, hair, beard. An empty text means the look may
// be saved. The shop flag is raised only for an outfit sold there, and shows the "Visit Shop"
// button.
std::string OutfitWindow::LockReason(bool* shop) const {
    if (shop)
        *shop = false;
    if (const LookEntry* outfit = Matching(outfits, static_cast<uint32_t>(look.look))) {
        switch (outfit->lockCode) {
        case NeedsPremium:
            return "This outfit requires active Premium Time on your account.";
        case FromShop:
            if (shop)
                *shop = true;
            return "This outfit can be purchased from the Premium Shop.";
        case FromQuest:
            return "This outfit can be obtained from a quest, task or item.";
        case NeedsAchievements:
            return "This outfit requires " + std::to_string(outfit->value) + " achievement points.";
        default:
            break;
        }
    }
    // Hair and beard count only for standard looks; Save sends both as 0 for any other, so their
    // locks must not block it.
    if (!OutfitLooks::IsStandardLook(look.look))
        return {};
    if (const LookEntry* hair = Matching(hairStyles, static_cast<uint32_t>(look.secondValue)))
        if (std::string reason = PartReason("hair", *hair); !reason.empty())
            return reason;
    if (const LookEntry* beard = Matching(beards, static_cast<uint32_t>(look.thirdValue)))
        return PartReason("beard", *beard);
    return {};
}

void OutfitWindow::OnFrame() {
    // One check covers the other controls too, as OpenWindow makes them together and Forget clears
    // them together.
    if (!grid)
        return;
    bool hairOrBeard = target == HairColour || target == BeardColour;
    // The hair and beard grids cannot be used with a look that carries neither.
    grid->SetFlag(GUIControlFlag::Disabled, hairOrBeard && !OutfitLooks::IsStandardLook(look.look));
    grid->selectedLookId = static_cast<uint32_t>(PickedField());
    // Repeated each frame because the picker writes its colour into the look without telling the
    // preview.
    preview->SetOutfit(look);
    const LookEntry* selected = SelectedOutfit();
    preview->SetArrowsVisible(selected && selected->addonCount > 0);
    bool shop = false;
    std::string reason = LockReason(&shop);
    lockFrame->GetFrame()->SetFlag(GUIControlFlag::Hidden, !shop);
    lockFrame->SetFlag(GUIControlFlag::Hidden, reason.empty());
    if (lockFrame->GetText()->text != reason)
        lockFrame->GetText()->text = reason;
    // "Save" is disabled exactly while the lock frame shows a reason.
    saveButton->SetFlag(GUIControlFlag::Disabled, !reason.empty());
}

// Lists in rising order the addon combinations that hold at most one exclusive layer. For three
// addons with layers 0 and 1 exclusive, 3 and 7 are left out, which gives 0, 1, 2, 4, 5, 6.
std::vector<uint8_t> OutfitWindow::GetAddonMasks(int addonCount, uint8_t exclusiveLayers) {
    int layers = std::clamp(addonCount, 0, MaxAddons);
    // Exclusive bits beyond the addon count are cut off: with two addons, binary 110 becomes 10.
    unsigned exclusive = exclusiveLayers & ((1u << layers) - 1u);
    std::vector<uint8_t> masks;
    for (unsigned mask = 0; mask < (1u << layers); ++mask)
        if (__builtin_popcount(mask & exclusive) <= 1)
            masks.push_back(static_cast<uint8_t>(mask));
    return masks;
}

void OutfitWindow::CycleAddons(bool forward) {
    const LookEntry* selected = SelectedOutfit();
    if (!selected || selected->addonCount == 0)
        return;
    uint8_t exclusive = 0;
    const AnimationSet& walking = OutfitLooks::GetDefinition(look.look).walking;
    // Bit i of the mask stands for walking layer i, the same numbering as in the look's layerMask.
    for (size_t i = 0; i < walking.layers.size(); ++i)
        if (walking.layers[i].exclusive)
            exclusive |= static_cast<uint8_t>(1u << i);
    std::vector<uint8_t> masks = GetAddonMasks(selected->addonCount, exclusive);
    // Mask 0 passes the filter for every input, so the list is never empty and front and back are
    // valid. In 0, 1, 2, 4, 5, 6 a step forward from 2 gives 4 and from 6 wraps to 0; a step back
    // from 0 gives 6. A mask not in the list starts again at 0.
    auto at = std::find(masks.begin(), masks.end(), look.layerMask);
    if (at == masks.end())
        look.layerMask = masks.front();
    else if (forward)
        look.layerMask = std::next(at) == masks.end() ? masks.front() : *std::next(at);
    else
        look.layerMask = at == masks.begin() ? masks.back() : *std::prev(at);
    if (preview)
        preview->SetOutfit(look);
}

// The corrections go into a copy, so the look kept here still has its hair and beard. A skin
// outside 0 to 6 is sent as 0.
void OutfitWindow::Save() {
    Outfit sent = look;
    if (!OutfitLooks::IsStandardLook(sent.look)) {
        sent.secondValue = 0;
        sent.thirdValue = 0;
    }
    if (sent.variant < 0 || sent.variant > HighestSentSkin)
        sent.variant = 0;
    if (requests.setOutfit)
        requests.setOutfit(sent);
    Close();
}

void OutfitWindow::Close() {
    KGUI* gui = window.GetGUI();
    if (!gui->FindWindow(WindowId))
        return;
    gui->ReleaseDefaultButton(SaveId);
    CloseDialogToChat(*gui, WindowId);
}

// Takes the dialog out directly, where Close goes through CloseDialogToChat. A window already
// waiting for its removal is left to it.
void OutfitWindow::RemoveWindow() {
    KGUI* gui = window.GetGUI();
    if (GUIControl* open = gui->FindStayingWindow(WindowId)) {
        gui->ReleaseDefaultButton(SaveId);
        gui->RemoveControl(open, true);
    }
}

// Clears only the pointers to controls, which die with the dialog; the look and the lists stay for
// the next window. The null checks in the other methods depend on this.
void OutfitWindow::Forget() {
    built = nullptr;
    preview = nullptr;
    grid = nullptr;
    picker = nullptr;
    lockFrame = nullptr;
    saveButton = nullptr;
}
