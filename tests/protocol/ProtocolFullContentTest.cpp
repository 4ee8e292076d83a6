// Readers at the very end of the largest content the server can send: a compressed block that
// unpacks to 65,536 bytes, and a frame of 65,532 payload bytes. Every message that takes bytes
// from the buffer in a run (a range, a copy, a run of fields) is cut at each of its bytes and put
// last in such content; whatever it reads past the end is zero, and it stops there.
#include "ProtocolRig.h"
#include "RecordReader.h"
#include "WorldBytes.h"
#include "WorldRig.h"
#include "protocol/ReceiveBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace WorldBytes;

constexpr uint32_t OwnerDetail = 0x02;
constexpr uint8_t StatusTextOpcode = 15;

// `size` bytes of content that end with the tail, a status text filling what comes before it.
Bytes EndingWith(size_t size, const Bytes& tail) {
    size_t text = size - 3 - tail.size();
    Bytes content{StatusTextOpcode, static_cast<uint8_t>(text), static_cast<uint8_t>(text >> 8)};
    content.resize(3 + text, 'a');
    content.insert(content.end(), tail.begin(), tail.end());
    return content;
}

// An item whose details carry an owner, so that the details hold a string.
RecordBytes OwnedItem(int id) {
    return RecordBytes().U16(id).Varint(OwnerDetail).String("Aldric");
}

struct Case {
    const char* name;
    Bytes part;
};

std::vector<Case> Cases() {
    RecordBytes area = AreaHeader(1, 1, 100, 100, 7);
    Squares(area, 8, {{0, OwnedItem(3100)}});
    RecordBytes tile = RecordBytes().U8(44).U16(100).U16(100).U8(7).U8(1);
    tile.Append(OwnedItem(3100)).U16(0xFFFF);
    RecordBytes container = RecordBytes().U8(13).U8(0).U32(0).String("Bag").U8(1).U8(1).U8(20).String("");
    container.U16(1).Append(OwnedItem(3100));
    RecordBytes cursor = RecordBytes().U8(89).U8(1).Raw(Bytes(165, 1));
    RecordBytes creature = CreatureMessage(100, 100, 7, {.flags = 0x60, .id = 0x40000001});
    creature.U8(2).U16(30).U16(1).String("Owner").String("Label");
    return {
        {"minimap area", RecordBytes().U8(86).U8(3).U8(4).U8(7).U8(0).U8(0).U8(0).U8(0).bytes},
        {"map area", area.bytes},
        {"tile content", tile.bytes},
        {"creature", creature.bytes},
        {"container", container.bytes},
        {"spell cursor", cursor.bytes},
        {"market page", RecordBytes().U8(47).U8(1).U64(5).U32(1).U32(9).U8(1).U8(0).Float(2).String("Axe")
                            .U8(1).U16(3100).Varint(0).U32(1).bytes},
        {"action list", RecordBytes().U8(38).U8(1).U16(7).String("Heal").U16(11).U8(12).U16(13).U8(1).U8(1)
                            .String("about").U8(0).U8(1).U16(0xFFFF).bytes},
        {"analyzer update", RecordBytes().U8(99).U8(1).U8(2).Varint(300).Varint(7).String("Rat").bytes},
        {"status text", RecordBytes().U8(StatusTextOpcode).String("Saved.").bytes},
    };
}

// Delivers each cut of the part as the end of the content `wrap` makes of it, then a probe in a
// frame of its own, each on a connection of its own to one game screen, and runs what they post.
template <typename Wrap>
void ExpectEveryCutEndsTheContentSafely(WorldRig& world, const Bytes& part, Wrap wrap) {
    for (size_t length = 1; length <= part.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        ProtocolRig rig;
        rig.host.screen = world.screen.get();
        rig.Deliver({wrap(Bytes(part.begin(), part.begin() + static_cast<long>(length))), Probe(1, 77)});
        rig.RunToEnd();
        for (auto& work : rig.host.posted)
            work(*world.screen);
        for (auto& work : rig.host.postedToStores)
            work(world.screen->GetStores());
        ExpectReadSafely(rig);
        // A cut inside a field may leave bytes that read as further parts (an unknown one, or
        // one that ends the session); else the frame after the content is read.
        if (rig.systemBoxes.Boxes().empty() && rig.State() == ConnectionState::Connected)
            EXPECT_EQ(rig.protocol.GetLatency(), 77);
    }
}

} // namespace

TEST(ProtocolFullContent, ReadersAtTheEndOfAFullCompressedBlockStopThere) {
    WorldRig world;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        ExpectEveryCutEndsTheContentSafely(
            world, c.part, [](const Bytes& tail) { return Compressed(EndingWith(NetMessage::Capacity, tail)); });
    }
}

TEST(ProtocolFullContent, ReadersAtTheEndOfAFullFrameStopThere) {
    WorldRig world;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        ExpectEveryCutEndsTheContentSafely(
            world, c.part, [](const Bytes& tail) { return EndingWith(ReceiveBuffer::MaxFrameLength, tail); });
    }
}
