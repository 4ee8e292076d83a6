/*
 * Checks the conversion between an outfit and its 13-byte record: three two-byte numbers, low byte
 * first, and then seven single bytes, in the order of the struct's fields. ReadOutfit fills the
 * outfit it is given and also returns it, and WriteOutfit appends to a message, so records can
 * follow each other in one buffer.
 */
#include "protocol/OutfitCodec.h"
#include "protocol/NetMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const std::vector<uint8_t> Golden = {0x0A, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03,
                                      0x04, 0x05, 0x06, 0x07, 0x08, 0xFF};

// The bytes carry no length in front, so reading starts at index 0, where SetData leaves the
// position.
std::unique_ptr<NetMessage> Received(const std::vector<uint8_t>& bytes) {
    auto message = std::make_unique<NetMessage>();
    message->SetData(bytes.data(), int(bytes.size()));
    return message;
}

std::vector<uint8_t> Written(const NetMessage& message) {
    return {message.GetData() + 2, message.GetData() + 2 + message.GetLength()};
}

} // namespace

TEST(OutfitCodec, ReadsTheGoldenBytesInFieldOrderAndWritesThemBack) {
    auto message = Received(Golden);
    Outfit outfit;
    // A value that is not in the record, to show that reading replaces it.
    outfit.look = 999;
    ReadOutfit(outfit, *message);
    EXPECT_EQ(outfit, (Outfit{10, 1, 2, 3, 4, 5, 6, 7, 8, 0xFF}));
    EXPECT_EQ(message->GetRemaining(), 0);

    auto out = std::make_unique<NetMessage>();
    WriteOutfit(outfit, *out);
    EXPECT_EQ(Written(*out), Golden);
}

TEST(OutfitCodec, WideValuesRoundTripAndTooWideOnesAreCut) {
    Outfit wide{65535, 40000, 1, 255, 128, 8, 200, 135, 136, 0x81};
    auto out = std::make_unique<NetMessage>();
    WriteOutfit(wide, *out);
    Outfit tooWide{0x12345, -1, 0, 0x1FF, 0, 0, 0, 0, 0, 0};
    WriteOutfit(tooWide, *out);
    std::vector<uint8_t> bytes = Written(*out);
    // Two records of 13 bytes each.
    ASSERT_EQ(bytes.size(), 26u);

    auto in = Received(bytes);
    Outfit read;
    EXPECT_EQ(ReadOutfit(read, *in), wide);
    // Only the low bits are kept: 0x12345 becomes 0x2345, -1 becomes 0xFFFF and 0x1FF becomes
    // 0xFF.
    EXPECT_EQ(ReadOutfit(read, *in), (Outfit{0x2345, 0xFFFF, 0, 0xFF, 0, 0, 0, 0, 0, 0}));
}

TEST(OutfitCodec, AShortRecordResetsTheDefaultsAndReadsZerosPastTheEnd) {
    auto message = Received({0x0A, 0x00});
    // Each field starts non-zero, so one that the short record failed to reset would show.
    Outfit outfit{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ReadOutfit(outfit, *message);
    EXPECT_EQ(outfit, (Outfit{10, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}
