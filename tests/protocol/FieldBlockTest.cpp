#include "protocol/FieldBlock.h"
#include "protocol/NetMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

namespace {

// A run of every field width, read the same way from a block or from the message.
struct Fields {
    uint32_t wide = 0;
    uint8_t first = 0;
    uint16_t middle = 0;
    uint8_t last = 0;
    uint64_t widest = 0;
    bool operator==(const Fields&) const = default;
};
constexpr int FieldsBytes = 16;

template <typename Reader>
Fields ReadFields(Reader& in) {
    Fields fields;
    fields.wide = in.GetU32();
    fields.first = in.GetByte();
    fields.middle = in.GetU16();
    fields.last = in.GetByte();
    fields.widest = in.GetU64();
    return fields;
}

std::unique_ptr<NetMessage> Received(const std::vector<uint8_t>& frame, int start) {
    auto message = std::make_unique<NetMessage>();
    message->SetData(frame.data(), static_cast<int>(frame.size()));
    message->SetPosition(start);
    return message;
}

// The run read at start through ReadFieldRun and through the getters alone gives the same
// fields and leaves the message at the same place.
void ExpectRunReadsAsTheGetters(const std::vector<uint8_t>& frame, int start) {
    auto bulk = Received(frame, start);
    auto single = Received(frame, start);
    Fields read;
    ReadFieldRun<FieldsBytes>(*bulk, [&read](auto& in) { read = ReadFields(in); });
    EXPECT_EQ(read, ReadFields(*single)) << "from " << start;
    EXPECT_EQ(bulk->GetPosition(), single->GetPosition()) << "from " << start;
}

} // namespace

TEST(FieldBlock, ARunReadsAsTheGettersWouldWhereverItStandsInTheContent) {
    std::vector<uint8_t> frame(36);
    std::iota(frame.begin(), frame.end(), uint8_t{0x81});
    // Inside, ending at the end, cut short by one to sixteen bytes (the first two within the two
    // bytes a field may run past the end), from the end and from past it.
    for (int start : {0, 5, 20, 21, 22, 23, 27, 29, 33, 35, 36, 38})
        ExpectRunReadsAsTheGetters(frame, start);
}

TEST(FieldBlock, ARunReachingTheBuffersLastByteIsReadThroughTheGetters) {
    std::vector<uint8_t> frame(NetMessage::Capacity);
    std::iota(frame.begin(), frame.end(), uint8_t{0});
    // Ending before the last byte, on it, and cut short by it.
    for (int start : {NetMessage::Capacity - FieldsBytes - 1, NetMessage::Capacity - FieldsBytes,
                      NetMessage::Capacity - FieldsBytes + 1})
        ExpectRunReadsAsTheGetters(frame, start);
}
