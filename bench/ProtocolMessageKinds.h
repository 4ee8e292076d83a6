#pragma once
#include "protocol/NetMessage.h"

#include <cstdint>
#include <string>
#include <vector>

// What a field-by-field reading keeps across fields: the last string and compressed block read.
struct ReadRoom {
    std::string text;
    std::vector<uint8_t> block;
};

// One message of the protocol stream with its reader: every field read in wire order through the
// NetMessage getter its type takes, and nothing else. Returns the sum of what it read, so that no
// read can be left out.
struct ProtocolMessageKind {
    int opcode;
    std::vector<uint8_t> bytes;
    uint64_t (*read)(NetMessage&, ReadRoom&);
};

// The first message of every opcode of the protocol tests' golden session, but those that end the
// session; written at build time from the fields each message was made of.
const std::vector<ProtocolMessageKind>& ProtocolMessageKinds();
