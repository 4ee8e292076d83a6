// The right press on the game field and the two menus it may open: the game field's menu of
// every target under the pointer, and the character menu of a trading non-player character.
#include "gamescreen/ClickHandler.h"

#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "gamescreen/ClickEnvironment.h"
#include "gamescreen/ClickRules.h"
#include "gui/GUIMenu.h"
#include "gui/KGUI.h"
#include "protocol/ChatChannelNames.h"
#include "protocol/Protocol.h"
#include "world/Creature.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"
#include "world/Map.h"
#include "world/Tile.h"

#include <cstdlib>

using namespace ClickRules;

namespace {

// How far (in x and in y) a trading character may stand for "Talk with".
constexpr int TalkReach = 7;

// The height is fixed here from the row count, so callers build their row list first and then add
// exactly those rows. Three rows give 6 + 20 * 3 = 66, and no rows leave the padding of 6. The GUI
// holds the menu from here on, and ClearMenu finds it by its id.
GUIMenu* NewMenu(KGUI& gui, int x, int y, size_t rows) {
    auto* menu = new GUIMenu();
    menu->id = ClickHandler::MenuId;
    menu->SetRect(x, y, ClickHandler::MenuWidth,
                  ClickHandler::MenuPadding + ClickHandler::MenuRowHeight * static_cast<int>(rows));
    gui.AddControl(menu, true);
    return menu;
}

// Null when the window or its sprite store is absent; the row is then added without a picture.
Texture* ItemPicture(KGUI& gui, uint32_t itemId) {
    KWindow* window = gui.GetWindow();
    SpriteStore* sprites = window ? window->GetSpriteStore() : nullptr;
    return sprites ? sprites->GetTexture(itemId) : nullptr;
}

} // namespace

// Gathers everything known about the point into facts, lets DecideRightPress choose, and carries
// out the choice. A covered press stops before any state changes, so it neither closes an open
// menu nor starts a loot sweep.
void ClickHandler::OnRightDown(int x, int y) {
    if (IsPointCovered(x, y, false))
        return;
    rightHeld = true;
    // Must come before a new menu is built: OpenMenu appends to menuCreatures and menuTextures,
    // and leftovers would shift the indexes that the row ids stand for.
    ClearMenu();
    // Kept as a member because a menu row is chosen later, when the pointer has moved on;
    // OnMenuItem uses the thing at this place.
    menuPosition = ResolvePosition(x, y, false);
    RightPressFacts facts;
    facts.where = menuPosition;
    facts.menuOption = environment.IsMenuOptionOn();
    facts.smartCursor = environment.IsSmartCursorOn();
    facts.ctrl = environment.IsCtrlHeld();
    facts.shift = environment.IsShiftHeld();
    for (Creature* creature : map.GetCreaturesAtScreen(x, y, true))
        facts.creatures.push_back(
            {creature->GetId(), creature->GetCreatureFlags(), creature->GetId() == map.ownCreatureId});
    // The facts only point to this list, so it has to live until DecideRightPress has returned.
    std::vector<ThingFacts> things;
    Tile* tile = !IsNothing(menuPosition) && IsOnMap(menuPosition) ? map.GetTile(menuPosition) : nullptr;
    if (tile) {
        for (Thing* thing : tile->GetThings()) {
            const ItemType* type = thing->IsCreature() ? nullptr : thing->GetItemType();
            things.push_back({thing->IsCreature(), thing->GetId(), type ? type->flags : 0,
                              (thing->detailFlags & DetailFlag::Lootable) != 0});
        }
        facts.tile = &things;
    }
    RightPress press = DecideRightPress(facts);
    // Turning is independent of the chosen kind: Ctrl on the own creature turns the player and may
    // still open a menu for other targets.
    if (press.turnRight)
        map.GetLocalPlayer().TurnRight();
    switch (press.kind) {
    case RightPress::Nothing:
        break;
    case RightPress::Loot:
        RequestLoot(menuPosition);
        break;
    case RightPress::Greet:
        Request([](Protocol& p) { p.SendTalk("hi", ChannelMain); });
        break;
    case RightPress::CharacterMenu:
        OpenCharacterMenu(x, y, press.id);
        break;
    case RightPress::Attack:
        AttackCreature(press.id);
        break;
    case RightPress::Use:
        UseThingAt(menuPosition, static_cast<int>(press.id));
        break;
    case RightPress::Menu:
        OpenMenu(x, y, press.targets);
        break;
    }
}

// Works in two passes: the targets are first sorted into creatures and items with what
// BuildMenuRows needs, then each finished row gets its action and picture. The creatures, outfits
// and menuCreatures lists grow together, so one index fits all three.
void ClickHandler::OpenMenu(int x, int y, const std::vector<MenuTarget>& targets) {
    KGUI* gui = environment.GetGUI();
    if (!gui)
        return;
    std::vector<MenuCreature> creatures;
    std::vector<Texture*> outfits;
    std::vector<MenuItem> items;
    for (const MenuTarget& target : targets) {
        if (!target.isCreature) {
            const ItemType* type = ItemTypes::GetInstance().Get(target.id);
            items.push_back({target.id, ItemTypes::GetInstance().GetName(target.id),
                             type && type->HasFlag(TypeContainer)});
            continue;
        }
        MenuCreature facts{target.id, "", target.id == map.ownCreatureId, false, false, false};
        // A creature gone from the map keeps its row, without a picture.
        Texture* picture = nullptr;
        if (Creature* creature = map.GetCreature(target.id)) {
            facts.name = creature->GetName();
            facts.player = (creature->GetCreatureFlags() & CreaturePlayer) != 0;
            facts.known = environment.IsKnownPerson(facts.name);
            facts.partyMember = environment.IsPartyMember(facts.name);
            // The menu row gets a bare pointer, so the shared texture is stored in menuTextures to
            // stay alive while the menu is open. The pointer is taken before the move empties the
            // local one.
            std::shared_ptr<Texture> outfit = creature->GetOutfitTexture();
            picture = outfit.get();
            if (outfit)
                menuTextures.push_back(std::move(outfit));
        }
        creatures.push_back(facts);
        outfits.push_back(picture);
        menuCreatures.push_back(target.id);
    }
    std::vector<MenuRow> rows = BuildMenuRows(creatures, items, environment.HasCondition(ConditionInFight));
    GUIMenu* menu = NewMenu(*gui, x, y, rows.size());
    // The row id comes back together with the context pointer, through which the callback finds
    // this handler.
    menu->menuCallback = [](int id, void* context) { static_cast<ClickHandler*>(context)->OnMenuItem(id); };
    menu->menuContext = this;
    for (const MenuRow& row : rows) {
        // Item rows and the separator carry creature -1 and get an empty name.
        std::string name = row.creature >= 0 ? creatures[static_cast<size_t>(row.creature)].name : "";
        std::function<void(int)> action;
        // Item rows carry item type ids, which may equal these ids; only a creature's rows are its own.
        if (row.creature >= 0) {
            switch (row.id) {
            case RowAddFriend:
            case RowAddFoe: {
                int kind = row.id == RowAddFriend ? 0 : 1;
                // The name and kind are captured by value, because the lists of this method are
                // gone by the time the row is clicked.
                action = [this, name, kind](int) {
                    Request([&](Protocol& p) { p.SendAddFriend(name, kind); });
                };
                break;
            }
            case RowInviteParty:
                action = [this, name](int) {
                    Request([&](Protocol& p) {
                        p.SendTalk("#party", ChannelMain);
                        p.SendPartyAction(name, 0);
                    });
                };
                break;
            case RowInviteTrade:
                action = [this, name](int) {
                    Request([&](Protocol& p) { p.SendTalk("#trade " + name, ChannelNpc); });
                };
                break;
            default:
                break;
            }
        }
        // A creature's picture heads its first row; every item row shows the item.
        Texture* picture = nullptr;
        if (row.item >= 0)
            picture = ItemPicture(*gui, static_cast<uint32_t>(row.id));
        else if (row.creature >= 0 && row.id >= CreatureRowBase)
            picture = outfits[static_cast<size_t>(row.creature)];
        menu->AddItem(row.id, row.label, true, picture, action);
    }
}

// Opens nothing when the creature has left the map. Unlike OpenMenu it sets no menuCallback: each
// row's own action sends its word to the chat.
void ClickHandler::OpenCharacterMenu(int x, int y, uint32_t creatureId) {
    KGUI* gui = environment.GetGUI();
    const Creature* creature = map.GetCreature(creatureId);
    if (!gui || !creature)
        return;
    bool near = false;
    if (const Creature* own = map.GetLocalPlayer().GetCreature()) {
        Position a = own->GetPosition();
        Position b = creature->GetPosition();
        // Seven squares on each axis still count: from x 100 a character at x 107 can be talked
        // to, one at x 108 cannot.
        near = std::abs(a.x - b.x) <= TalkReach && std::abs(a.y - b.y) <= TalkReach;
    }
    std::vector<MenuRow> rows = BuildCharacterRows(creature->GetName(), creature->GetCreatureFlags(), near);
    GUIMenu* menu = NewMenu(*gui, x, y, rows.size());
    for (const MenuRow& row : rows) {
        // The text points to a string literal, so the row's action can keep the pointer after this
        // method returns.
        const char* text = row.id == RowTalk ? "hi" : row.id == RowTrade ? "trade" : "market";
        const char* channel = row.id == RowTalk ? ChannelMain : ChannelNpc;
        menu->AddItem(row.id, row.label, true, nullptr,
                      [this, text, channel](int) { Request([&](Protocol& p) { p.SendTalk(text, channel); }); });
    }
}

// Splits ids at CreatureRowBase: lower ones are item types to use at the pressed place, the rest
// are creature indexes. CreatureRowBase + 2 attacks menuCreatures[2], the third creature listed.
void ClickHandler::OnMenuItem(int rowId) {
    if (rowId < CreatureRowBase) {
        UseThingAt(menuPosition, rowId);
        return;
    }
    size_t creature = static_cast<size_t>(rowId - CreatureRowBase);
    // Guards against an index beyond the list, such as after ClearMenu has emptied it.
    if (creature < menuCreatures.size())
        AttackCreature(menuCreatures[creature]);
}

// The menu goes first because its rows point to textures that menuTextures keeps alive. Without a
// GUI or an open menu the two lists are still emptied, so calling this repeatedly does no harm.
void ClickHandler::ClearMenu() {
    if (KGUI* gui = environment.GetGUI())
        if (GUIMenu* menu = gui->FindWindow<GUIMenu>(MenuId))
            gui->RemoveControl(menu, true);
    menuTextures.clear();
    menuCreatures.clear();
}
