// What lies under the mouse over the game view: the pulsing hovered item, the tooltip (a tile
// sprite's text, a player or monster by the options, an item with an owner or of a type that asks
// for one) and the cursors the hover sets (the attack cursor over a creature that can be
// attacked, the hand over a marked item, the crosshair in spell-cursor mode). Refreshed when the
// mouse moves and, through the drawing, every 30 ms.
#include "world/Map.h"

#include "engine/Clock.h"
#include "engine/KWindow.h"
#include "engine/SystemCursor.h"
#include "gui/KGUI.h"
#include "world/Creature.h"
#include "world/CreatureFlags.h"
#include "world/ItemType.h"
#include "world/Tile.h"

namespace {

constexpr int HoverRefreshMs = 30;
// The cursor id KWindow answers while a custom cursor (the attack cursor) is shown.
constexpr int CustomCursor = -1;
constexpr uint32_t TooltipTextColour = 0xf0ffffff;

// Expiry and text count too, so a sprite replaced by a similar one on the same square is shown
// anew.
bool SameSprite(const TileSprite& a, const TileSprite& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.sprite == b.sprite && a.expiry == b.expiry && a.text == b.text;
}

} // namespace

// Takes over the panel. The old one is hidden before it is destroyed, since ShowTooltip gave the
// GUI a pointer to its control; the remembered subject and sprite are cleared so that
// ShowTileSpriteText fills the new panel instead of taking it as up to date.
void Map::SetTooltip(std::unique_ptr<ThingTooltip> panel) {
    if (tooltip)
        HideTooltip();
    tooltip = std::move(panel);
    tooltipSubject = {};
    tooltipSprite = {};
}

void Map::ShowTooltip() {
    KGUI* gui = window ? window->GetGUI() : nullptr;
    if (tooltip && gui)
        gui->ShowTooltipControl(TooltipOwnerKey, TooltipAreaKey, mouseX, mouseY, &tooltip->GetControl());
}

// Leaves the panel's content and the remembered subject or sprite in place, so the same sprite
// text can be shown again without a rebuild.
void Map::HideTooltip() {
    if (KGUI* gui = window ? window->GetGUI() : nullptr)
        gui->HideTooltip(TooltipOwnerKey, TooltipAreaKey);
}

// Drops the tooltip if its subject is among the tile's creatures or items. A sprite text is not
// affected, as it has no subject.
void Map::HideTooltipForTile(const Tile& tile) {
    if (!tooltip || tooltipSubject == ThingRef{})
        return;
    auto shown = [this](const auto& list) {
        for (const auto& item : list)
            if (tooltipSubject.Refers(item.get()))
                return true;
        return false;
    };
    bool creatureShown = false;
    for (const ThingRef& creature : tile.GetCreatureRefs())
        creatureShown = creatureShown || creature == tooltipSubject;
    if (!creatureShown && !shown(tile.GetItems()) && !shown(tile.GetTopItems()))
        return;
    tooltip->BuildItemTooltip(nullptr, nullptr, 0, 0);
    tooltipSubject = {};
    HideTooltip();
}

// The panel and the subject take the last creature of the proxy owner chain, so HideTooltipForTile
// matches that owner and not the proxy under the mouse. The chain must end, or the loop would not.
void Map::SetTooltipCreature(Creature& creature) {
    Creature* shown = &creature;
    while (shown->GetProxyOwner())
        shown = shown->GetProxyOwner();
    if (tooltip)
        tooltip->BuildCreatureTooltip(shown, 0);
    tooltipSubject = ThingRef(shown);
    tooltipSprite = {};
}

void Map::ShowTileSpriteText(const TileSprite& sprite) {
    if (!tooltip)
        return;
    // At most one of subject and sprite is remembered at a time; a set subject means the panel was
    // last built for a thing, so the line is built again even for a sprite shown before.
    if (!(tooltipSubject == ThingRef{}) || !SameSprite(sprite, tooltipSprite)) {
        tooltip->ShowLine(sprite.text, TooltipTextColour);
        tooltipSubject = {};
        tooltipSprite = sprite;
    }
    ShowTooltip();
}

// Returns whether the thing asked for a tooltip, which UpdateHover takes as the end of its search;
// false lets it look at what lies beneath.
bool Map::ShowTooltipFor(Thing& thing) {
    if (Creature* creature = thing.AsCreature()) {
        uint32_t flags = creature->GetCreatureFlags();
        bool player = (flags & (CreatureFlag::Hidden | CreatureFlag::Player)) != 0 && settings.playerTooltips;
        bool monster = (flags & CreatureFlag::Monster) != 0 && settings.monsterTooltips;
        if (!player && !monster)
            return false;
        SetTooltipCreature(*creature);
        ShowTooltip();
        return true;
    }
    ItemType* type = thing.GetItemType();
    // An item qualifies by having an owner or by its type's flag, so the type can still be null
    // below.
    if (thing.GetOwner().empty() && !(type && type->HasFlag(ItemFlag::DimLight)))
        return false;
    if (tooltip)
        tooltip->BuildItemTooltip(type, &thing, thing.GetCount(), 0);
    tooltipSubject = ThingRef(&thing);
    tooltipSprite = {};
    ShowTooltip();
    return true;
}

void Map::SetMousePosition(int x, int y) {
    if (x == mouseX && y == mouseY)
        return;
    mouseX = x;
    mouseY = y;
    UpdateHover();
}

void Map::RefreshHover() {
    // With the timer at 0x10 and now at 0xfffffff2, the signed difference is -30, so the refresh
    // still waits across the wrap.
    uint32_t now = static_cast<uint32_t>(KWindow::GetTicks());
    // In 32 bits, as the tick itself wraps.
    if (hoverTimerRunning && static_cast<int32_t>(now - hoverTimer) < 0)
        return;
    UpdateHover();
    hoverTimer = now + HoverRefreshMs;
    hoverTimerRunning = true;
}

// Finds what is under the mouse, then undoes what an earlier hover left: a tooltip, hovered item
// or cursor that nothing met this time calls for.
void Map::UpdateHover() {
    if (!window)
        return;
    KGUI* gui = window->GetGUI();
    GUIControl* control = gui ? gui->ControlAt(static_cast<float>(mouseX), static_cast<float>(mouseY)) : nullptr;
    bool overWindow = control && control != gui->root;
    bool metMarked = false;
    bool metNpc = false;
    bool tooltipShown = false;
    if (!camera.showMarkers || camera.cameraMode) {
        hoveredItem = {};
    } else if (overWindow) {
        int cursor = window->GetCursorId();
        // Only a hand or attack cursor is put back, and only if the hover changed the cursor, so
        // another one shown over the control stays.
        if (hoverCursorChanged && (cursor == CustomCursor || cursor == SystemCursorLink)) {
            window->SetSystemCursor(SystemCursorArrow);
            hoverCursorChanged = false;
        }
    } else {
        Position square = ScreenToPosition(mouseX, mouseY, true);
        int playerFloor = localPlayer->GetFloor();
        int first = GetFirstVisibleFloor();
        if (square.x >= 1 && square.y >= 1 && playerFloor >= first) {
            for (int z = first; z <= playerFloor; ++z) {
                // The text is already on display at the return; going on to the end would hide it
                // again, because tooltipShown is still false.
                if (const TileSprite* sprite = GetTileSprite(square.x, square.y, z); sprite && !sprite->text.empty()) {
                    ShowTileSpriteText(*sprite);
                    return;
                }
                Tile* tile = GetTile(square.x, square.y, z);
                if (!tile)
                    continue;
                Position here{square.x, square.y, z};
                auto meet = [&](Thing& thing) {
                    const Creature* creature = thing.AsCreature();
                    if (creature && (creature->GetCreatureFlags() & CreatureFlag::Npc) != 0) {
                        metNpc = true;
                        if (hooks.showAttackCursor)
                            hooks.showAttackCursor();
                        hoverCursorChanged = true;
                    }
                    tooltipShown = ShowTooltipFor(thing);
                    if ((thing.detailFlags & (DetailFlag::Lootable | DetailFlag::Marked)) == 0)
                        return;
                    metMarked = true;
                    // A piece already hovered keeps its start time; storing it again would restart
                    // that time at every refresh.
                    if (IsHoveredPiece(thing.GetId(), here))
                        return;
                    hoveredItem = {thing.GetId(), here, static_cast<int32_t>(Clock::Now())};
                    window->SetSystemCursor(SystemCursorLink);
                    hoverCursorChanged = true;
                };
                // From the top down: top items, creatures, then items, each list from its end.
                // Showing a thing ends the look: what lies under it, here or farther down, is not met.
                for (auto it = tile->GetTopItems().rbegin(); it != tile->GetTopItems().rend() && !tooltipShown; ++it)
                    meet(**it);
                // A creature reference may no longer resolve to a thing, hence the null test
                // before it is met.
                for (auto it = tile->GetCreatureRefs().rbegin(); it != tile->GetCreatureRefs().rend() && !tooltipShown;
                     ++it)
                    if (Thing* creature = it->Get())
                        meet(*creature);
                for (auto it = tile->GetItems().rbegin(); it != tile->GetItems().rend() && !tooltipShown; ++it)
                    meet(**it);
                if (tooltipShown)
                    break;
            }
        }
    }
    if (!tooltipShown)
        HideTooltip();
    int cursor = window->GetCursorId();
    if (!metMarked && hoveredItem.id != 0) {
        hoveredItem = {};
        if (hoverCursorChanged && cursor == SystemCursorLink)
            window->SetSystemCursor(SystemCursorArrow);
    }
    // The cursor is read again because the step above may have just changed it.
    if (!metNpc && hoverCursorChanged && window->GetCursorId() == CustomCursor) {
        window->SetSystemCursor(SystemCursorArrow);
        hoverCursorChanged = false;
    }
    // Comes last so that the crosshair wins over the hand and the attack cursor; once spell mode
    // is off, a later run that gets here turns it back to the arrow.
    if (spellCursorActive)
        window->SetSystemCursor(SystemCursorCrosshair);
    else if (window->GetCursorId() == SystemCursorCrosshair)
        window->SetSystemCursor(SystemCursorArrow);
}
