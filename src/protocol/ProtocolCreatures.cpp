// Creature messages:
//   6 creature record (also inside map areas, without its position)
//   7 creature removed
//   8 creature step
//  10 step refused
//  96 creature attack
// A creature that is known already is updated in place: the map's index owns it, and tiles,
// targets and the local player refer to that object.
#include "protocol/FieldBlock.h"
#include "protocol/GameScreenPort.h"
#include "protocol/OutfitCodec.h"
#include "protocol/PositionCodec.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"
#include "world/Creature.h"
#include "world/Map.h"
#include "world/Tile.h"

namespace {

// Bits of the creature flags that announce the record's optional fields. They come in this
// order, whatever the order of the bits.
namespace RecordField {
constexpr uint32_t WalkThroughLevel = 0x01;
constexpr uint32_t OwnerAndLabel = 0x20;
constexpr uint32_t Player = 0x40;
constexpr uint32_t Glow = 0x1000;
constexpr uint32_t Label = 0x40000;
constexpr uint32_t SecondLabel = 0x200000;
} // namespace RecordField

bool Has(uint32_t flags, uint32_t field) {
    return (flags & field) != 0;
}

// The record's fixed fields between the name and the optional ones: u32 health, u32 maximum
// health, u8 direction, u16 speed, u8 light reach, then the outfit.
struct RecordFigures {
    int32_t health = 0;
    int32_t maxHealth = 0;
    int direction = 0;
    float speed = 0;
    int lightReach = 0;
    Outfit outfit;
};
constexpr int RecordFiguresBytes = 12 + OutfitBytes;

template <typename Reader>
void ReadFigures(RecordFigures& figures, Reader& in) {
    figures.health = static_cast<int32_t>(in.GetU32());
    figures.maxHealth = static_cast<int32_t>(in.GetU32());
    figures.direction = in.GetByte();
    figures.speed = static_cast<float>(in.GetU16());
    figures.lightReach = in.GetByte();
    ReadOutfitFields(figures.outfit, in);
}

} // namespace

void Protocol::ParseCreature(NetMessage& message) {
    Position position = ReadPosition(message);
    Map* map = GetMap();
    Tile* tile = map ? map->GetOrCreateTile(position) : nullptr;
    ParseCreature(message, map, tile, position);
}

void Protocol::ParseCreature(NetMessage& message, Map* map, Tile* tile, Position square) {
    uint32_t flags = 0;
    uint32_t id = 0;
    ReadFieldRun<8>(message, [&](auto& in) {
        flags = in.GetU32();
        id = in.GetU32();
    });
    std::unique_ptr<Creature> created;
    Creature* creature = map ? map->GetCreature(id) : nullptr;
    if (!creature) {
        created = map ? map->TakeCreature() : std::make_unique<Creature>();
        creature = created.get();
    }
    std::string& name = creature->NameToFill();
    message.ReadString(name);
    if (name.size() > Creature::MaxNameLength)
        name.resize(Creature::MaxNameLength);
    RecordFigures figures;
    ReadFieldRun<RecordFiguresBytes>(message, [&figures](auto& in) { ReadFigures(figures, in); });

    if (!created) {
        Position current = creature->GetPosition();
        Tile* standing = map->GetOrCreateTile(current);
        // The own creature walks ahead of the server and is placed by map areas only. A creature
        // that moves leaves its square whether it stood there or not.
        if (!(current == square) && creature != map->GetLocalPlayer().FindCreature())
            creature->MoveTo(current, standing, square, tile);
        else if (standing)
            standing->AddThing(creature);
    } else {
        creature->SetPosition(square);
        if (tile)
            tile->AddThing(creature);
    }

    creature->SetId(id);
    creature->health = figures.health;
    creature->maxHealth = figures.maxHealth;
    // A creature in a step keeps facing the way it goes.
    if (creature->IsSettled())
        creature->SetDirection(figures.direction);
    creature->lightReach = figures.lightReach;
    creature->SetSpeed(figures.speed);
    creature->SetOutfit(figures.outfit);
    creature->SetCreatureFlags(flags);
    if (Has(flags, RecordField::Player)) {
        // u8 tier, u16 level, u16 reborn count.
        ReadFieldRun<5>(message, [creature](auto& in) {
            creature->SetTier(in.GetByte());
            creature->level = in.GetU16();
            creature->rebornCount = in.GetU16();
        });
    } else if (Has(flags, RecordField::OwnerAndLabel)) {
        creature->level = message.GetU16();
    }
    if (Has(flags, RecordField::OwnerAndLabel)) {
        message.ReadString(creature->ownerText);
        message.ReadString(creature->labelText);
    }
    if (Has(flags, RecordField::WalkThroughLevel))
        creature->walkThroughLevel = message.GetByte();
    creature->glowOn = Has(flags, RecordField::Glow);
    if (creature->glowOn) {
        // u8 size; u8 alpha, blue, green, red.
        ReadFieldRun<5>(message, [creature](auto& in) {
            creature->glowSize = in.GetByte();
            int alpha = in.GetByte();
            int blue = in.GetByte();
            int green = in.GetByte();
            int red = in.GetByte();
            creature->glowColour = Color(red, green, blue, alpha);
        });
    }
    if (Has(flags, RecordField::Label))
        message.ReadString(creature->labelText);
    if (Has(flags, RecordField::SecondLabel))
        message.ReadString(creature->labelText);

    if (!map)
        return;
    if (created)
        map->AddCreature(std::move(created));
    else
        map->ShowMonsterHints(*creature);
}

// u32 creature id.
void Protocol::ParseRemoveCreature(NetMessage& message) {
    uint32_t id = 0;
    ReadFieldRun<4>(message, [&id](auto& in) { id = in.GetU32(); });
    if (Map* map = GetMap())
        map->RemoveCreature(id);
}

// u32 creature id; u8 direction. A direction out of 1 to 8 names no step and is dropped.
void Protocol::ParseCreatureStep(NetMessage& message) {
    uint32_t id = 0;
    int direction = 0;
    ReadFieldRun<5>(message, [&](auto& in) {
        id = in.GetU32();
        direction = in.GetByte();
    });
    Map* map = GetMap();
    if (Creature* creature = map ? map->GetCreature(id) : nullptr)
        creature->TakeServerStep(direction);
}

// string text; u8 not used. The own creature goes back from the step the server refused.
void Protocol::ParseStepRefused(NetMessage& message) {
    message.ReadString(statusText);
    host.ShowStatusText(statusText);
    message.GetByte();
    Map* map = GetMap();
    if (Creature* own = map ? map->GetLocalPlayer().FindCreature() : nullptr)
        own->UndoStep();
}

// u32 creature id.
void Protocol::ParseCreatureAttack(NetMessage& message) {
    uint32_t id = message.GetU32();
    host.PostToGameScreen([id](GameScreenPort& screen) {
        if (Creature* creature = screen.GetMap().GetCreature(id))
            creature->StartActionAnimation();
    });
}
