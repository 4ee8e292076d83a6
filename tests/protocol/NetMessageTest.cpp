/*
 * Exercises a message buffer whose first two bytes are set aside for a length, so that building
 * and reading both begin at index 2. A message gets its content in one of three ways: through the
 * Add calls, through SetData with a received block, or by filling GetData and calling SetLength.
 * The way matters when reading reaches the end, since a block given to SetData lets a field run up
 * to two zero bytes past it. One position serves both writers and readers, so a test that writes
 * and then reads has to set it back first.
 */
#include "protocol/NetMessage.h"
#include "ProtocolTestPeer.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// A received frame as the connection stores it: length bytes included, reading at the payload.
std::unique_ptr<NetMessage> Frame(const std::vector<uint8_t>& payload) {
    Bytes bytes = FrameOf(payload);
    auto message = std::make_unique<NetMessage>();
    message->SetData(bytes.data(), static_cast<int>(bytes.size()));
    // SetData leaves the position at 0, so without this the two length bytes would be read as the
    // first field.
    message->SetPosition(2);
    return message;
}

// Takes what the Add calls produced. GetLength does not count the two leading bytes of a built
// message, so the range is moved by 2 at both ends.
std::vector<uint8_t> Written(const NetMessage& message) {
    return {message.GetData() + 2, message.GetData() + 2 + message.GetLength()};
}

} // namespace

TEST(NetMessage, StartsEmptyAtPayload) {
    auto message = std::make_unique<NetMessage>();
    EXPECT_EQ(message->GetPosition(), 2);
    EXPECT_EQ(message->GetLength(), 0);
    EXPECT_EQ(message->GetRemaining(), 0);
    EXPECT_EQ(message->GetByte(), 0);
}

// Values wider than their field lose their high bits: 0x1FF is written as FF, and 0x12345 as 45
// 23. A string is a two-byte count and then its bytes, and it ends at its first zero byte, so the
// four bytes given in the last call come out as count 1 and 'x'.
TEST(NetMessage, WritersAreLittleEndian) {
    auto message = std::make_unique<NetMessage>();
    message->AddByte(0x1FF);
    message->AddU16(0x12345);
    message->AddU32(-2);
    message->AddFloat(1.0f);
    message->AddString("ab");
    message->AddString("");
    message->AddString(std::string("x\0yz", 4));
    std::vector<uint8_t> expected = {0xFF, 0x45, 0x23, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80,
                                     0x3F, 0x02, 0x00, 'a',  'b',  0x00, 0x00, 0x01, 0x00, 'x'};
    EXPECT_EQ(Written(*message), expected);
    // The fields take 1 + 2 + 4 + 4 + 4 + 2 + 3 = 20 bytes, which puts the position at 22.
    EXPECT_EQ(message->GetPosition(), 2 + static_cast<int>(expected.size()));
}

TEST(NetMessage, ReadsBackWhatWasWritten) {
    auto message = std::make_unique<NetMessage>();
    message->AddByte(200);
    message->AddU16(60000);
    message->AddU32(-7);
    message->AddFloat(-2.5f);
    message->AddString("Talvrin \xE9");
    // Writing has left the position behind the last field; reading has to start again at the
    // payload.
    message->SetPosition(2);
    EXPECT_EQ(message->GetByte(), 200);
    EXPECT_EQ(message->GetU16(), 60000);
    EXPECT_EQ(static_cast<int32_t>(message->GetU32()), -7);
    EXPECT_EQ(message->GetFloat(), -2.5f);
    EXPECT_EQ(message->GetString(), "Talvrin \xE9");
    EXPECT_EQ(message->GetRemaining(), 0);
    EXPECT_EQ(message->GetByte(), 0);
}

// Writing stops at index 65534. After 65531 single bytes the position is 2 + 65531 = 65533, so
// just one more byte fits: a two-byte number or a one-letter string (three bytes) is dropped
// without moving the position, and a later, shorter field still goes in.
TEST(NetMessage, WriteBoundDropsWholeFields) {
    auto message = std::make_unique<NetMessage>();
    for (int i = 0; i < 65531; ++i)
        message->AddByte(1);
    EXPECT_EQ(message->GetPosition(), 65533);
    message->AddU16(7);
    message->AddString("a");
    EXPECT_EQ(message->GetPosition(), 65533) << "fields crossing the bound are dropped whole";
    message->AddByte(2);
    EXPECT_EQ(message->GetPosition(), 65534);
    EXPECT_EQ(message->GetLength(), 65532);
    message->AddByte(3);
    // Even an empty string needs two bytes for its count, so it is dropped here too.
    message->AddString("");
    EXPECT_EQ(message->GetLength(), 65532);
    EXPECT_EQ(message->GetData()[65533], 2);
    // The byte 3 was refused, so the place behind the last accepted byte is untouched.
    EXPECT_EQ(message->GetData()[65534], 0);
}

// A message built by the writers gets no zero bytes past its end. Its 4 + 1 + 2 bytes fill indexes
// 2 to 8; from index 6 three are left, so a four-byte read gives 0 and leaves the position alone,
// and the smaller reads after it still find their values.
TEST(NetMessage, BuiltMessageReadsStopAtLastByteWritten) {
    auto message = std::make_unique<NetMessage>();
    message->AddU32(0x01020304);
    message->AddByte(9);
    message->AddU16(0xBEEF);
    message->SetPosition(2 + 4);
    EXPECT_EQ(message->GetU32(), 0u) << "three bytes left";
    EXPECT_EQ(message->GetPosition(), 6);
    EXPECT_EQ(message->GetByte(), 9);
    EXPECT_EQ(message->GetU16(), 0xBEEF);
    EXPECT_EQ(message->GetByte(), 0);
}

TEST(NetMessage, ReceivedFrameFieldsRunAtMostTwoZeroBytesPastTheEnd) {
    auto message = Frame({0x10, 0x20, 0x30});
    // Whatever the buffer holds after the frame never shows.
    message->GetData()[5] = 0x77;
    // Indexes 5 and 6 are the two places just past this five-byte frame. Reads there must give 0
    // and not the bytes put here.
    message->GetData()[6] = 0x77;
    // For a block given to SetData the length is the whole block, 2 + 3 = 5, unlike a built
    // message, whose length leaves out the first two bytes.
    EXPECT_EQ(message->GetLength(), 5);
    EXPECT_EQ(message->GetRemaining(), 3);
    // Eight bytes from index 2 would end at 10, beyond the limit of 5 + 2 = 7, so the read is
    // refused and the position stays for the next field.
    EXPECT_EQ(message->GetU64(), 0u) << "five bytes past the end";
    EXPECT_EQ(message->GetPosition(), 2);
    EXPECT_EQ(message->GetU16(), 0x2010);
    EXPECT_EQ(message->GetU16(), 0x0030) << "one byte past the end";
    // The position is now 6, past the end at 5; what remains is 0 and never negative.
    EXPECT_EQ(message->GetRemaining(), 0);
    EXPECT_EQ(message->GetByte(), 0) << "the second byte past the end";
    EXPECT_EQ(message->GetPosition(), 7);
    EXPECT_EQ(message->GetByte(), 0) << "a third byte past the end is not read";
    EXPECT_EQ(message->GetPosition(), 7);
}

TEST(NetMessage, EmptyDataWithoutABufferIsAnEmptyMessage) {
    NetMessage message;
    std::vector<uint8_t> none;
    // The data pointer of an empty vector may be null, so a load of zero bytes has to work without
    // a buffer.
    message.SetData(none.data(), 0);
    EXPECT_EQ(message.GetLength(), 0);
    EXPECT_EQ(message.GetRemaining(), 0);
    EXPECT_EQ(message.GetByte(), 0);
}

// A read succeeds when it ends no more than two bytes past the frame, and the absent bytes count
// as zeros. Two payload bytes end the frame at 4 and allow reads up to 6, so a four-byte read
// gives 0x0201; with one payload byte the limit is 5, and the same read gives 0 and stays at 2.
TEST(NetMessage, ReadersPastTheEndTable) {
    struct Case {
        std::vector<uint8_t> payload;
        int position; // after the read
        uint64_t value;
        int width;
    } cases[] = {
        {{}, 3, 0, 1},
        {{0x7F}, 3, 0x7F, 1},
        {{}, 4, 0, 2},
        {{0x01}, 4, 0x01, 2},
        {{0x01, 0x02}, 4, 0x0201, 2},
        {{}, 2, 0, 4},
        {{1}, 2, 0, 4},
        {{1, 2}, 6, 0x0201, 4},
        {{1, 2, 3}, 6, 0x030201, 4},
        {{1, 2, 3, 4}, 6, 0x04030201, 4},
        {{1, 2, 3, 4, 5}, 2, 0, 8},
        {{1, 2, 3, 4, 5, 6, 7}, 10, 0x07060504030201ull, 8},
        {{1, 2, 3, 4, 5, 6, 7, 0x88}, 10, 0x8807060504030201ull, 8},
    };
    for (const auto& c : cases) {
        auto message = Frame(c.payload);
        uint64_t value = c.width == 1   ? message->GetByte()
                         : c.width == 2 ? message->GetU16()
                         : c.width == 4 ? message->GetU32()
                                        : message->GetU64();
        EXPECT_EQ(value, c.value) << "width " << c.width << ", " << c.payload.size() << " bytes";
        EXPECT_EQ(message->GetPosition(), c.position)
            << "width " << c.width << ", " << c.payload.size() << " bytes";
    }
    // A refused float is exactly 0. Had the byte been padded with zeros instead, its bits would
    // make a tiny number other than 0.
    EXPECT_EQ(Frame({0x80})->GetFloat(), 0.0f);
}

// GetBytes has to match a loop of GetByte in both the bytes and the final position. With 5 payload
// bytes, skipping 3 and asking for 6 gives 4, 5 and then zeros, and the position stops at 9, two
// past the end.
TEST(NetMessage, BytesAtOnceReadAsSingleBytesWould) {
    const std::vector<uint8_t> payload{1, 2, 3, 4, 5};
    // Bytes skipped first, bytes asked for: inside, up to the end, into the two zero bytes past
    // it, beyond them, from past them, and none.
    const std::pair<int, int> cases[] = {{0, 3}, {0, 5}, {2, 4}, {3, 6}, {0, 10}, {7, 2}, {1, 0}};
    for (const auto& [skipped, count] : cases) {
        auto bulk = Frame(payload);
        auto single = Frame(payload);
        bulk->SetPosition(2 + skipped);
        single->SetPosition(2 + skipped);
        // One extra byte holds a marker, so a write beyond the requested count shows up in the
        // comparison.
        std::vector<uint8_t> read(static_cast<size_t>(count) + 1, 0xEE);
        bulk->GetBytes(read.data(), count);
        std::vector<uint8_t> expected;
        for (int i = 0; i < count; ++i)
            expected.push_back(single->GetByte());
        expected.push_back(0xEE);
        EXPECT_EQ(read, expected) << skipped << " skipped, " << count << " asked";
        EXPECT_EQ(bulk->GetPosition(), single->GetPosition()) << skipped << " skipped, " << count << " asked";
    }
}

// A string whose count does not fit gives an empty text, yet its two count bytes stay consumed.
// Here the text would run from 4 to 10 while reads may go up to 9, so the next read finds 'a'.
TEST(NetMessage, StringLongerThanContentIsEmptyAndSkipsItsCount) {
    auto message = Frame({0x06, 0x00, 'a', 'b', 0x07});
    EXPECT_EQ(message->GetString(), "");
    EXPECT_EQ(message->GetPosition(), 4);
    EXPECT_EQ(message->GetByte(), 'a');
    auto cut = Frame({0x05});
    EXPECT_EQ(cut->GetString(), "");
    EXPECT_EQ(cut->GetPosition(), 4) << "the count's missing byte is 0";
    // One less in the count makes the text end at 9, exactly the limit, so it is read with two
    // zeros at its end.
    auto ending = Frame({0x05, 0x00, 'a', 'b', 0x07});
    EXPECT_EQ(ending->GetString(), std::string("ab\x07\0\0", 5)) << "two bytes past the end read as zeros";
    EXPECT_EQ(ending->GetRemaining(), 0);
}

TEST(NetMessage, ReadStringIntoAKeptStringReadsWhatGetStringReads) {
    struct Case {
        std::vector<uint8_t> payload;
        std::string text;
        int position;
    } cases[] = {
        {{0x02, 0x00, 'h', 'i', 0x09}, "hi", 6},
        {{0x00, 0x00, 0x09}, "", 4},
        {{0x14, 0x00, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r', 's', 't'},
         "abcdefghijklmnopqrst", 24},
        {{0x03, 0x00, 'a', 'b', 'c'}, "abc", 7},
        {{0x06, 0x00, 'a', 'b', 0x07}, "", 4},
        {{0x05}, "", 4},
        {{0x05, 0x00, 'a', 'b', 0x07}, std::string("ab\x07\0\0", 5), 9},
    };
    for (const auto& c : cases) {
        auto message = Frame(c.payload);
        // What the kept string held before, long enough to live outside the string itself.
        std::string kept(40, 'x');
        // The old 40 characters must be replaced in every case, including those where the count
        // does not fit and the result is empty.
        message->ReadString(kept);
        EXPECT_EQ(kept, c.text) << c.payload.size() << " bytes";
        EXPECT_EQ(message->GetPosition(), c.position) << c.payload.size() << " bytes";
        auto again = Frame(c.payload);
        EXPECT_EQ(again->GetString(), c.text) << c.payload.size() << " bytes";
    }
}

// Each byte gives its low seven bits, lowest group first, and a set high bit means another byte
// follows: E5 8E 26 is 101 + 14 * 128 + 38 * 16384 = 624485. Reading stops at the end of the
// content without using the zero bytes past it, so 80 80 consumes two. An overlong number is
// consumed to its last byte, with bits beyond the 64th dropped.
TEST(NetMessage, VarintTable) {
    struct Case {
        std::vector<uint8_t> payload;
        uint64_t value;
        int consumed;
    } cases[] = {
        {{0xE5, 0x8E, 0x26}, 624485, 3},
        {{0x00}, 0, 1},
        {{0x7F, 0x55}, 127, 1},
        {{0x80, 0x80}, 0, 2},
        {{}, 0, 0},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, UINT64_MAX, 10},
        {{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x7F}, 0, 12},
    };
    for (const auto& c : cases) {
        auto message = Frame(c.payload);
        EXPECT_EQ(message->GetVarint(), c.value) << testing::PrintToString(c.payload);
        EXPECT_EQ(message->GetPosition(), 2 + c.consumed) << testing::PrintToString(c.payload);
    }
}

TEST(NetMessage, SetPositionAndLengthClamp) {
    auto message = std::make_unique<NetMessage>();
    message->SetPosition(-5);
    EXPECT_EQ(message->GetPosition(), 0);
    message->SetPosition(70000);
    EXPECT_EQ(message->GetPosition(), 65535);
    EXPECT_EQ(message->GetByte(), 0);
    message->SetLength(-1);
    EXPECT_EQ(message->GetLength(), 0);
    message->SetLength(100000);
    EXPECT_EQ(message->GetLength(), 65535);
}

TEST(NetMessage, ContentLoadedThroughSetLengthEndsThere) {
    auto message = std::make_unique<NetMessage>();
    const uint8_t file[] = {'T', 'M', '2', 0, 0, 0x2A, 0, 0, 0, 0x99};
    std::copy(std::begin(file), std::end(file), message->GetData());
    // The length set here is an end index counted from the start of the buffer, so the content is
    // indexes 0 to 8 and the 0x99 at index 9 is outside it.
    message->SetLength(9);
    message->SetPosition(5);
    EXPECT_EQ(message->GetU32(), 0x2Au);
    EXPECT_EQ(message->GetByte(), 0) << "the byte after the content is not read";
}

// A full block: fields may run two bytes past the buffer itself. Ranges and skips taken there
// end at the content's end and never turn back onto it.
TEST(NetMessage, RangesAtTheEndOfAFullBlockStopThere) {
    std::vector<uint8_t> block(NetMessage::Capacity, 7);
    auto message = std::make_unique<NetMessage>();
    message->SetData(block.data(), static_cast<int>(block.size()));
    // Starts from position 0, where SetData left it, and so stops on the last byte of the block.
    message->Skip(NetMessage::Capacity - 1);
    int last = message->GetPosition();
    EXPECT_EQ(message->GetRest().size(), 1u);
    EXPECT_EQ(message->GetU16(), 7) << "the last byte, then a zero";
    EXPECT_EQ(message->GetByte(), 0);
    EXPECT_EQ(message->GetPosition(), NetMessage::Capacity + 2);
    // The position is two past the end here, so a plain subtraction would give a size of -2.
    EXPECT_TRUE(message->GetRest().empty());
    EXPECT_EQ(message->GetContent(last, message->GetPosition()).size(), 1u);
    EXPECT_TRUE(message->GetContent(message->GetPosition(), last).empty()) << "reversed";
    message->Skip(3);
    // Pulling the position back to the end of the content would move it from Capacity + 2 to
    // Capacity, which is backwards.
    EXPECT_EQ(message->GetPosition(), NetMessage::Capacity + 2);
    EXPECT_EQ(message->GetByte(), 0);
}
