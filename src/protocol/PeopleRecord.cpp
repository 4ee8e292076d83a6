#include "protocol/PeopleRecord.h"

#include "protocol/NetMessage.h"
#include "protocol/OutfitCodec.h"

void ReadPeopleRecord(std::vector<PersonInfo>& out, NetMessage& message) {
    // The record is the whole list: what an earlier one filled in goes.
    out.clear();
    int count = message.GetU16();
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        PersonInfo person;
        person.x = message.GetU16();
        person.y = message.GetU16();
        person.floor = message.GetByte();
        person.flags = message.GetByte();
        person.name = message.GetString();
        person.secondText = message.GetString();
        ReadOutfit(person.look, message);
        out.push_back(std::move(person));
    }
}
