#include "protocol/PeopleRecord.h"

#include "protocol/KeptRecords.h"
#include "protocol/NetMessage.h"
#include "protocol/OutfitCodec.h"

void ReadPeopleRecord(std::vector<PersonInfo>& out, NetMessage& message) {
    // The record is the whole list: what an earlier one filled in goes, but its room stays.
    KeptRecords people(out);
    int count = message.GetU16();
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        PersonInfo& person = people.Next();
        person.x = message.GetU16();
        person.y = message.GetU16();
        person.floor = message.GetByte();
        person.flags = message.GetByte();
        message.ReadString(person.name);
        message.ReadString(person.secondText);
        ReadOutfit(person.look, message);
    }
    people.Finish();
}
