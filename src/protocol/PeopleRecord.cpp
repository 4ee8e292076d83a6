#include "protocol/PeopleRecord.h"

#include "protocol/NetMessage.h"
#include "protocol/OutfitCodec.h"

void ReadPeopleRecord(std::vector<PersonInfo>& out, NetMessage& message) {
    int count = message.GetU16();
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        PersonInfo person;
        person.a = message.GetU16();
        person.b = message.GetU16();
        person.c = message.GetByte();
        person.d = message.GetByte();
        person.name = message.GetString();
        person.secondText = message.GetString();
        ReadOutfit(person.outfit, message);
        out.push_back(std::move(person));
    }
}
