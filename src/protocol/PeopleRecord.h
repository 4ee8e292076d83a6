#pragma once
#include "stores/LibraryRecords.h"

#include <vector>

class NetMessage;

// u16 count; per entry: u16 x, u16 y, u8 floor, u8 flags, string name, string second text, outfit.
// Replaces what `out` held, refilling its records in place: a count of 0 leaves it empty.
void ReadPeopleRecord(std::vector<PersonInfo>& out, NetMessage& message);
