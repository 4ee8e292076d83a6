// Random bytes as a run of world updates, the ones the protocol's handlers make (creatures
// appearing, walking, stepping back and vanishing; items laid on and taken off squares; the
// window shifting; item types arriving), mixed with the shared record readers and the
// questions drawing, clicks and path finding ask. Each input is one fresh map. Things are
// held by reference across the updates and must be gone, never dangling, once deleted.
#include "platform/MessageBox.h"
#include "protocol/BrewingRecord.h"
#include "protocol/DecompressBlock.h"
#include "protocol/DungeonRecords.h"
#include "protocol/MinimapAreaRecord.h"
#include "protocol/NetMessage.h"
#include "protocol/PeopleRecord.h"
#include "protocol/Protocol.h"
#include "world/Creature.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"
#include "world/Map.h"
#include "world/MinimapArea.h"
#include "world/Tile.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <span>
#include <vector>

namespace {

// One input byte modulo OpCount picks the operation, so OpCount must stay last and each enumerator
// before it needs a case in Run. With 22 operations, byte 23 gives 1 and runs Attributes.
// Inserting an enumerator changes what saved inputs do.
enum Op : uint8_t {
    ItemDetails,
    Attributes,
    Brewing,
    Dungeon,
    People,
    MinimapCells,
    Decompress,
    AddCreature,
    RemoveCreature,
    StartWalk,
    UpdateWalks,
    EndStep,
    AddItem,
    RemoveItem,
    MoveCreature,
    OwnCreature,
    Forget,
    FindPath,
    HitTest,
    AddItemType,
    Questions,
    TileSprites,
    OpCount
};

// A square near the player, or anywhere the wire form (u16 x, u16 y, u8 z) can name.
Position ReadPosition(NetMessage& in, Map& map) {
    // The low bit of the first byte picks the form: odd reads raw coordinates, even reads offsets
    // from the player's square.
    if (in.GetByte() & 1) {
        int x = in.GetU16();
        int y = in.GetU16();
        return {x, y, in.GetByte()};
    }
    LocalPlayer& player = map.GetLocalPlayer();
    // The byte is taken as signed, so x lands 42 columns or fewer to either side and y from 32
    // rows above to 31 below. Keeping squares this close lets separate operations meet on the same
    // tile. The floor runs from 0 to 17.
    int x = player.GetOriginX() + LocalPlayer::OriginColumn + static_cast<int8_t>(in.GetByte()) / 3;
    int y = player.GetOriginY() + LocalPlayer::OriginRow + static_cast<int8_t>(in.GetByte()) / 4;
    return {x, y, in.GetByte() % 18};
}

// The rest of a record: a message of its own, as the dispatcher would hand it over.
std::unique_ptr<NetMessage> Record(NetMessage& in) {
    // The length byte is cut to what is left: 200 with 50 bytes remaining gives a record of 50. A
    // record can therefore be empty or end in the middle of a field, which the readers must cope
    // with.
    int size = in.GetByte();
    std::span<const uint8_t> rest = in.GetRest();
    size = std::min(size, static_cast<int>(rest.size()));
    auto record = std::make_unique<NetMessage>();
    record->SetData(rest.data(), size);
    // Without this the record's bytes would be read a second time as operations.
    in.Skip(size);
    return record;
}

// Ids run from 0 to 7, the range AddCreature and RemoveCreature also use, so operations often hit
// a creature that exists. The result is null when none has the id, and callers test for that.
Creature* Pick(NetMessage& in, Map& map) {
    return map.GetCreature(in.GetByte() % 8);
}

// Runs operations until the input is used up. Each turn takes at least the operation byte, so the
// loop ends. Operands come from the same stream, so changing how many bytes one operation reads
// shifts the meaning of everything after it.
void Run(NetMessage& in) {
    Map map;
    // Id 1 lies within the 0 to 7 that the operations use, so an input can add, walk and delete
    // the creature with this id like any other.
    map.ownCreatureId = 1;
    static MinimapCell cell{1, 100, 0};
    // Columns divisible by 3 have no cell, so callers meet both answers. The cell is static
    // because the hook hands out its address.
    map.hooks.minimapCell = [](int x, int, int) -> const MinimapCell* { return x % 3 ? &cell : nullptr; };
    // Declared after the map, so the references are destroyed before it.
    std::vector<ThingRef> held;
    std::vector<uint8_t> output(NetMessage::Capacity);
    while (in.GetRemaining() > 0) {
        switch (in.GetByte() % OpCount) {
        case ItemDetails: {
            auto record = Record(in);
            Thing thing;
            // An odd record length passes a thing to fill and an even one passes null, which
            // covers both ways of calling.
            Protocol::ParseItemDetails(*record, record->GetRemaining() % 2 ? &thing : nullptr);
            break;
        }
        case Attributes: {
            auto record = Record(in);
            EquipmentInfo info;
            Protocol::ParseItemAttributes(*record, info);
            break;
        }
        case Brewing: {
            auto record = Record(in);
            PlayerBrewingData data;
            ReadBrewingRecord(data, *record);
            break;
        }
        case Dungeon: {
            auto record = Record(in);
            DungeonEntry entry;
            ReadDungeonRecord(entry, *record);
            DungeonState state;
            ReadDungeonState(state, *record);
            GetNextRewardText(entry.reward, entry.name);
            break;
        }
        case People: {
            auto record = Record(in);
            std::vector<PersonInfo> people;
            ReadPeopleRecord(people, *record);
            break;
        }
        case MinimapCells: {
            auto record = Record(in);
            auto area = std::make_unique<MinimapArea>();
            ReadMinimapArea(*area, *record);
            break;
        }
        case Decompress: {
            auto record = Record(in);
            DecompressBlock(record->GetData(), output.data(), record->GetLength(), in.GetU16());
            break;
        }
        case AddCreature: {
            auto creature = std::make_unique<Creature>();
            creature->SetId(in.GetByte() % 8);
            Position p = ReadPosition(in, map);
            creature->SetPosition(p);
            creature->SetCreatureFlags(in.GetU32());
            creature->SetSpeed(in.GetU16());
            creature->walkThroughLevel = in.GetByte() % 5;
            // The raw pointer is taken before ownership moves to the map and is used afterwards to
            // place the creature. AddCreature must therefore keep the new creature alive even when
            // its id is already in use.
            Creature* added = creature.get();
            held.emplace_back(added);
            map.AddCreature(std::move(creature));
            // A creature whose square has no tile is still handed to the map, so later operations
            // can meet one that was laid on no tile here.
            if (Tile* tile = map.GetTile(p))
                tile->AddThing(added);
            break;
        }
        case RemoveCreature:
            map.RemoveCreature(in.GetByte() % 8);
            break;
        case StartWalk:
            if (Creature* creature = Pick(in, map)) {
                creature->SetDirection(in.GetByte() % 10);
                creature->StartWalk();
                // The step proxy is a thing with a lifetime of its own, so it is held and checked
                // like the creature.
                held.emplace_back(creature->GetStepProxy());
            }
            break;
        case UpdateWalks:
            map.settings.timerMovement = in.GetByte() & 1;
            map.UpdateWalks(static_cast<float>(in.GetByte()));
            break;
        case EndStep:
            if (Creature* creature = Pick(in, map)) {
                switch (in.GetByte() % 3) {
                case 0: creature->FinishStep(); break;
                case 1: creature->UndoStep(); break;
                default: creature->StopWalk(); break;
                }
            }
            break;
        case AddItem:
            if (Tile* tile = map.GetOrCreateTile(ReadPosition(in, map))) {
                auto item = std::make_unique<Thing>();
                item->SetId(in.GetU16());
                // Held before the tile takes ownership. Should the tile drop the item, at once or
                // later, the reference has to turn null.
                held.emplace_back(item.get());
                tile->AddThing(std::move(item));
            }
            break;
        case RemoveItem:
            if (Tile* tile = map.GetTile(ReadPosition(in, map))) {
                switch (in.GetByte() % 3) {
                case 0: tile->RemoveThingById(in.GetU16()); break;
                case 1: tile->Clear(); break;
                default:
                    if (Thing* thing = tile->GetTopThing()) {
                        std::unique_ptr<Thing> taken = tile->RemoveThing(thing);
                        Tile* target = map.GetOrCreateTile(ReadPosition(in, map));
                        // Either may be null. Without a target, the thing taken is deleted at the
                        // end of this block, and references to it must then give null.
                        if (taken && target)
                            target->AddThing(std::move(taken));
                    }
                    break;
                }
            }
            break;
        case MoveCreature:
            if (Creature* creature = Pick(in, map))
                creature->MoveTo(creature->GetPosition(), ReadPosition(in, map));
            break;
        case OwnCreature:
            map.GetLocalPlayer().passThrough = in.GetByte() & 1;
            map.GetLocalPlayer().Walk(in.GetByte() % 12, in.GetByte() & 1);
            break;
        case Forget:
            if (in.GetByte() & 1)
                map.ClearTiles();
            else
                map.RemoveFarCreatures();
            break;
        case FindPath: {
            std::list<int> path;
            Creature* own = map.GetLocalPlayer().GetCreature();
            // Without an own creature the search starts from a default Position, so path finding
            // is also asked about a start nobody stands on.
            Position start = own ? own->GetPosition() : Position{};
            map.FindPath(start, ReadPosition(in, map), in.GetByte() * 4, path);
            break;
        }
        case HitTest:
            // Reading the health goes through each returned pointer, so a deleted creature still
            // in the answer would be touched here.
            for (Creature* creature : map.GetCreaturesAtScreen(in.GetU16(), in.GetU16(), in.GetByte() & 1))
                creature->GetHealthPercent();
            break;
        case AddItemType: {
            uint16_t id = in.GetU16();
            auto type = std::make_unique<ItemType>(id);
            type->flags = in.GetU32();
            // The kind is kept to 0 to 2, while the flags take any 32 bits and the phases and
            // their speed may be 0, so code that reads item types meets those values too.
            type->kind = in.GetByte() % 3;
            type->groundSpeed = in.GetByte();
            type->phases = in.GetByte();
            type->phaseSpeed = in.GetByte();
            ItemTypes::GetInstance().Add(std::move(type), id);
            break;
        }
        case Questions: {
            Position p = ReadPosition(in, map);
            map.GetFirstVisibleFloor();
            map.IsSightClear(p, ReadPosition(in, map));
            map.RefreshLightSources();
            map.UpdateLightSources();
            map.ScreenToPosition(in.GetU16(), in.GetU16(), in.GetByte() & 1);
            // The tile is looked up after the light and sight questions, so the pointer is fresh
            // when its things are walked.
            if (Tile* tile = map.GetTile(p)) {
                tile->IsBlocking(in.GetByte() & 1, in.GetByte() & 1);
                for (Thing* thing : tile->GetThings())
                    Thing::GetSpriteIndex(thing->GetId(), thing->GetCount(), thing);
            }
            break;
        }
        case TileSprites: {
            Position p = ReadPosition(in, map);
            map.AddTileSprite(p.x, p.y, p.z, in.GetU16(), static_cast<int16_t>(in.GetU16()), "");
            map.GetTileSprite(p.x, p.y, p.z);
            break;
        }
        // Every remainder has a case above, so only a new enumerator without one would land here.
        default:
            break;
        }
        // Whatever was deleted is gone; whatever lives can be used.
        for (const ThingRef& ref : held)
            if (Thing* thing = ref.Get())
                thing->GetPosition();
    }
}

} // namespace

// libFuzzer calls this once before the first input. The empty handler keeps a message box from
// stopping the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetMessageBoxHandler([](const std::string&, const std::string&, int) {});
    return 0;
}

// Input beyond the message's capacity is cut off. Returning 0 tells libFuzzer that the input was
// handled normally.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto in = std::make_unique<NetMessage>();
    in->SetData(data, static_cast<int>(std::min<size_t>(size, NetMessage::Capacity)));
    Run(*in);
    return 0;
}
