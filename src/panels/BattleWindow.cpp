#include "panels/BattleWindow.h"

#include "engine/GraphicsEngine.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIScrollbar.h"
#include "gui/KGUI.h"
#include "gui/StatusBars.h"
#include "panels/BattleList.h"
#include "panels/CreatureActions.h"
#include "settings/Options.h"
#include "world/Creature.h"
#include "world/CreatureFlags.h"
#include "world/Map.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int SortButtonRight = 30;
constexpr int DirectionButtonRight = 43;
constexpr int ByDistanceSprite = 12642;
constexpr int ByHealthSprite = 12643;
constexpr int AscendingSprite = 12932;
constexpr int DescendingSprite = 12931;
constexpr int EliteSprite = 9748;
// The elite icon's corner below and right of the row's top left.
constexpr int EliteInset = 8;

// The list box inside the dialog: from (8, 28) to 24 pixels from the right and 20 from the
// bottom.
constexpr int ListLeft = 8;
constexpr int ListTop = 28;
constexpr int ListRightMargin = 24;
constexpr int ListBottomMargin = 20;
// The box is 32 narrower and 48 lower than the dialog.
constexpr int ListWidthLess = 32;
constexpr int ListHeightLess = 48;
constexpr uint32_t ListFill = 0x28000000;
constexpr int RowLeft = 12;
constexpr int RowTop = 32;

// A row draws from this far above its top (the target's box) to a row's height below that.
constexpr int RowReachAbove = 4;
constexpr uint32_t TargetColour = 0x3c0000ff;
constexpr uint32_t MarkedColour = 0x1effffff;
constexpr int PortraitSize = 26;
constexpr int PortraitPicture = 24;
constexpr uint32_t PortraitFill = 0x1e000000;
constexpr int MinCapture = 32;
constexpr uint32_t NameColour = 0xc8ffffff;
constexpr uint32_t BarEdge = 0xff000000;
// The health bar is 76 shorter than the dialog is wide.
constexpr int BarLengthLess = 76;

} // namespace

BattleWindow::BattleWindow(Options& options, CreatureActions& actions, Map& map)
    : SideWindow(WindowId), options(options), actions(actions), map(map), order(options.GetBattleOrder()),
      ascending(options.GetBattleAscending()) {}

void BattleWindow::InternalInitialize() {
    dialog->SetSizeLimits(static_cast<float>(dialog->minWidth), static_cast<float>(dialog->maxWidth),
                          MinHeight, MaxHeight);
    dialog->AddFlags(GUIControlFlag::ResizableWidth | GUIControlFlag::ResizableHeight);
    sortButton = new GUIButton;
    sortButton->id = SortButtonId;
    sortButton->onClick = [this](int, int) {
        order = order == BattleList::ByDistance ? BattleList::ByHealth : BattleList::ByDistance;
        options.SetBattleOrder(order);
        InternalUpdate();
    };
    dialog->AddChild(sortButton, true);
    directionButton = new GUIButton;
    directionButton->id = DirectionButtonId;
    directionButton->onClick = [this](int, int) {
        ascending = !ascending;
        options.SetBattleAscending(ascending);
        InternalUpdate();
    };
    dialog->AddChild(directionButton, true);
    scrollbar = new GUIScrollbar;
    scrollbar->id = ScrollbarId;
    scrollbar->SetStep(RowHeight);
    // A line parts the list from the scroll bar over the bar's whole height.
    scrollbar->onAfterDraw = [bar = scrollbar] {
        bar->GetGraphics()->FillRect(bar->GetStyle().lightColor, bar->x - 1, bar->y, 1, bar->height);
    };
    dialog->AddChild(scrollbar, true);
    InternalUpdate();
}

void BattleWindow::InternalUpdate() {
    // The first relayout comes before the controls are built.
    GUIDialog* shown = GetDialog();
    if (!shown || !sortButton)
        return;
    int x = shown->x;
    int y = shown->y;
    int w = shown->width > 0 ? shown->width : shown->requestedWidth;
    int h = shown->height > 0 ? shown->height : shown->requestedHeight;
    bool byDistance = order == BattleList::ByDistance;
    sortButton->SetRect(x + w - SortButtonRight, y + TitleButtonTop, TitleButtonSize, TitleButtonSize);
    sortButton->SetIcon(byDistance ? ByDistanceSprite : ByHealthSprite);
    sortButton->SetTooltipText(byDistance ? "By distance" : "By health");
    directionButton->SetRect(x + w - DirectionButtonRight, y + TitleButtonTop, TitleButtonSize,
                             TitleButtonSize);
    directionButton->SetIcon(ascending ? AscendingSprite : DescendingSprite);
    directionButton->SetTooltipText(ascending ? "Ascending order" : "Descending order");
    int total = static_cast<int>(GetSortedCreatures().size()) * RowHeight;
    int visible = h - ListHeightLess;
    scrollbar->SetMax(std::max(0, total - visible));
    scrollbar->SetPageSize(visible, total);
    scrollbar->SetStep(RowHeight);
}

std::vector<Creature*> BattleWindow::GetSortedCreatures() const {
    KWindow* window = dialog ? dialog->window : nullptr;
    bool shift = window && window->IsKeyDown(SDLK_LSHIFT);
    return BattleList::Sorted(map, options, order, ascending, shift);
}

int BattleWindow::ScrollValue() const {
    return scrollbar ? scrollbar->value : 0;
}

Creature* BattleWindow::CreatureAt(int px, int py) const {
    const GUIDialog* shown = ShownDialog();
    if (!shown || IsMinimized())
        return nullptr;
    int x = shown->x;
    int y = shown->y;
    if (px < x + ListLeft || px > x + shown->width - ListRightMargin || py < y + ListTop ||
        py > y + shown->height - ListBottomMargin)
        return nullptr;
    if (!gui->IsWindowOnTopAt(shown, px, py))
        return nullptr;
    int top = y + ListTop - ScrollValue();
    for (Creature* creature : GetSortedCreatures()) {
        if (top <= py && py <= top + RowHeight)
            return creature;
        top += RowHeight;
    }
    return nullptr;
}

void BattleWindow::OnMouseMove(int x, int y) {
    hovered = CreatureAt(x, y);
    map.SetListHoveredCreature(hovered ? hovered->GetId() : 0);
}

void BattleWindow::OnClick(int x, int y) {
    if (Creature* creature = CreatureAt(x, y))
        actions.AttackCreature(creature->GetId());
}

void BattleWindow::FollowAt(int x, int y) {
    if (Creature* creature = CreatureAt(x, y))
        actions.FollowCreatureAt(creature->GetPosition());
}

void BattleWindow::TargetNext(int step) {
    std::vector<Creature*> listed = GetSortedCreatures();
    if (listed.empty())
        return;
    auto last = static_cast<int>(listed.size()) - 1;
    auto current = std::find_if(listed.begin(), listed.end(),
                                [this](const Creature* c) { return c->GetId() == map.attackTarget; });
    int position = static_cast<int>(current - listed.begin());
    int index = 0;
    if (step == FirstTarget || map.attackTarget == 0) {
        if (scrollbar)
            scrollbar->SetValue(0);
    } else if (step == NextTarget) {
        index = position + 1;
        if (index > last) {
            index = 0;
            if (scrollbar)
                scrollbar->SetValue(0);
        } else if (scrollbar) {
            scrollbar->ScrollBy(scrollbar->step);
        }
    } else {
        index = position - 1;
        if (index < 0) {
            index = last;
            if (scrollbar)
                scrollbar->SetValue(scrollbar->GetMax());
        } else if (scrollbar) {
            scrollbar->ScrollBy(-scrollbar->step);
        }
    }
    actions.AttackCreature(listed[static_cast<size_t>(index)]->GetId());
}

void BattleWindow::InternalRender() {
    const GUIDialog* shown = DrawnDialog();
    if (!shown)
        return;
    KGraphics* graphics = shown->GetGraphics();
    int x = shown->x;
    int y = shown->y;
    int w = shown->width;
    int h = shown->height;
    GUIStyle style = shown->GetStyle();
    graphics->DrawBevelBox(x + ListLeft, y + ListTop, w - ListWidthLess, h - ListHeightLess, style.lightColor,
                           style.darkColor, ListFill);
    const PixelRect list{x + ListLeft, y + ListTop + 1, x + w - ListRightMargin,
                         y + h - ListBottomMargin - 1};
    Texture* elite = EliteIcon();
    // Only the rows in view: a row hidden by the clip would still cost its portrait's capture.
    std::vector<ShownRow> rows;
    int ry = y + RowTop - ScrollValue();
    for (Creature* creature : GetSortedCreatures()) {
        if (RowInView(*creature, ry, elite, list.top, list.bottom))
            rows.push_back({creature, ry, {}});
        ry += RowHeight;
    }
    for (size_t first = 0; first < rows.size();) {
        const size_t end = CapturePortraits(*graphics, rows, first);
        graphics->SetClip(static_cast<float>(list.left), static_cast<float>(list.top),
                          static_cast<float>(list.right), static_cast<float>(list.bottom));
        for (size_t row = first; row < end; ++row)
            DrawRow(rows[row], x + RowLeft, w, elite);
        first = end;
    }
    graphics->ResetClip();
}

size_t BattleWindow::CapturePortraits(KGraphics& graphics, std::vector<ShownRow>& rows, size_t first) {
    // Side by side in one capture, each drawn within its own place as it would be alone at the
    // capture's corner: a GPU renderer finishes its queued drawing at every switch of target.
    graphics.BeginCapture();
    int left = 0;
    int top = 0;
    int lineHeight = 0;
    size_t row = first;
    for (; row < rows.size(); ++row) {
        Creature& creature = *rows[row].creature;
        const int w = std::max(MinCapture, creature.GetSpriteTextureWidth());
        const int h = std::max(MinCapture, creature.GetSpriteTextureHeight());
        if (left + w > GraphicsEngine::CaptureSize) {
            left = 0;
            top += lineHeight;
            lineHeight = 0;
        }
        // The rest wait for the next capture; a picture larger than the capture has it alone.
        if (top + h > GraphicsEngine::CaptureSize && row > first)
            break;
        rows[row].portrait = {left, top, left + w, top + h};
        graphics.SetClip(static_cast<float>(left), static_cast<float>(top), static_cast<float>(left + w),
                         static_cast<float>(top + h));
        // Facing south.
        const int facing = creature.GetDirection();
        creature.SetDirection(1);
        creature.Draw(left, top, 0, false, true, false);
        creature.SetDirection(facing);
        left += w;
        lineHeight = std::max(lineHeight, h);
    }
    graphics.ResetClip();
    graphics.EndCapture();
    return row;
}

PixelRect BattleWindow::PortraitRect(Creature& creature, int rx, int ry) {
    int px = rx + 1;
    int py = ry + 1;
    if (creature.GetSpriteWidth() == MinCapture) {
        px += (creature.GetSpriteWidth() - creature.GetSpriteTextureWidth()) / 2;
        py += (creature.GetSpriteHeight() - creature.GetSpriteTextureHeight()) / 2;
    }
    return {px, py, px + PortraitPicture, py + PortraitPicture};
}

bool BattleWindow::RowInView(Creature& creature, int ry, const Texture* elite, int top, int bottom) {
    const int boxTop = ry - RowReachAbove;
    const int boxBottom = boxTop + RowHeight;
    if (boxBottom > top && boxTop < bottom)
        return true;
    // Only the rows beside the list are asked for their pictures: asking composes the creature's
    // look, and no portrait or icon of an ordinary look hangs a row's height beyond its box.
    if (boxBottom + RowHeight <= top || boxTop - RowHeight >= bottom)
        return false;
    const PixelRect portrait = PortraitRect(creature, 0, ry);
    int highest = portrait.top;
    int lowest = portrait.bottom;
    if (elite && (creature.GetCreatureFlags() & CreatureFlag::Elite)) {
        highest = std::min(highest, ry + EliteInset);
        lowest = std::max(lowest, ry + EliteInset + elite->height);
    }
    return lowest > top && highest < bottom;
}

Texture* BattleWindow::EliteIcon() const {
    KWindow* window = dialog ? dialog->window : nullptr;
    SpriteStore* sprites = window ? window->GetSpriteStore() : nullptr;
    return sprites ? sprites->GetTexture(EliteSprite) : nullptr;
}

void BattleWindow::DrawRow(const ShownRow& row, int rx, int w, Texture* elite) {
    Creature& creature = *row.creature;
    const int ry = row.top;
    KGraphics& graphics = *dialog->GetGraphics();
    GUIStyle style = dialog->GetStyle();
    uint32_t id = creature.GetId();
    if (id == map.attackTarget)
        graphics.DrawBevelBox(rx - 3, ry - RowReachAbove, w - 30, RowHeight, TargetColour, TargetColour,
                              TargetColour);
    else if (id == map.followTarget || &creature == hovered)
        graphics.DrawBevelBox(rx - 3, ry - RowReachAbove, w - 30, RowHeight, MarkedColour, MarkedColour,
                              MarkedColour);
    graphics.DrawBevelBox(rx, ry, PortraitSize, PortraitSize, style.lightColor, style.darkColor,
                          PortraitFill);

    // The portrait, captured already, scaled into the frame.
    const PixelRect at = PortraitRect(creature, rx, ry);
    const PixelRect& portrait = row.portrait;
    graphics.DrawCapture(at.left, at.top, PortraitPicture, PortraitPicture, portrait.left, portrait.top,
                         portrait.right - portrait.left, portrait.bottom - portrait.top);

    int length = w - BarLengthLess;
    int percent = creature.GetHealthPercent();
    int fill = static_cast<int>(std::ceil(percent / 100.0 * length));
    DrawHealthBar(graphics, StatusBarColor(options.GetStatColors(), percent / 100.0f), rx + 33, ry + 17,
                  fill - 1, 2, length + 1, BarEdge, BarEdge, 0);
    DrawOutlinedText(&graphics, creature.GetName(), rx + 32, ry + 2, NameColour);
    if (elite && (creature.GetCreatureFlags() & CreatureFlag::Elite))
        graphics.DrawSprite(elite, rx + EliteInset, ry + EliteInset);
}
