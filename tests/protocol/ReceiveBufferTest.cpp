/*
 * Feeds raw bytes to a ReceiveBuffer and checks which frames come out and how many bytes wait for
 * more. A frame is a two-byte length, low byte first, and its payload. Each step copies bytes into
 * the free space, commits their count and then cuts the frames that are complete, in that order.
 */
#include "protocol/ReceiveBuffer.h"
#include "ProtocolTestPeer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Queue = std::deque<Bytes>;

// Stands in for one socket read. The copy is not bounded, so the bytes must fit into the free
// space left.
void Receive(ReceiveBuffer& buffer, const Bytes& bytes, Queue& out) {
    std::memcpy(buffer.FreeSpace(), bytes.data(), bytes.size());
    buffer.Commit(static_cast<int>(bytes.size()));
    buffer.CutFrames(out);
}

} // namespace

TEST(ReceiveBuffer, CutsFramesAsTheyComplete) {
    struct Case {
        std::string name;
        std::vector<Bytes> receives;
        // A dropped frame has no entry here: a payload of 65,532 bytes still arrives, one of
        // 65,533 does not.
        std::vector<Bytes> payloads;
        // Bytes of an unfinished frame: 03 00 7, then 8, then 9 01 completes one frame and leaves
        // the 01.
        int leftOver;
    } cases[] = {
        {"two frames in one receive", {Join({FrameOf({1, 2}), FrameOf({3})})}, {{1, 2}, {3}}, 0},
        {"frame split across receives", {{0x03, 0x00, 7}, {8}, {9, 0x01}}, {{7, 8, 9}}, 1},
        {"length split from its payload", {{0x02}, {0x00}, {5, 6}}, {{5, 6}}, 0},
        {"empty frame waits for a third byte", {{0x00, 0x00}}, {}, 2},
        {"empty frame cut once more arrives", {{0x00, 0x00}, {0x01}}, {{}}, 1},
        {"frame of 65,533 bytes dropped, next delivered",
         {Join({FrameOf(Bytes(65533, 0xAB)), FrameOf({42})})},
         {{42}},
         0},
        {"largest frame delivered", {FrameOf(Bytes(65532, 0xCD))}, {Bytes(65532, 0xCD)}, 0},
        {"frame of 65,535 bytes dropped", {FrameOf(Bytes(65535, 1)), FrameOf({4, 4})}, {{4, 4}}, 0},
    };
    for (const auto& c : cases) {
        ReceiveBuffer buffer;
        Queue out;
        for (const Bytes& receive : c.receives)
            Receive(buffer, receive, out);
        ASSERT_EQ(out.size(), c.payloads.size()) << c.name;
        // Cut frames keep their length bytes, hence the comparison with FrameOf.
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_EQ(out[i], FrameOf(c.payloads[i])) << c.name;
        EXPECT_EQ(buffer.GetFill(), c.leftOver) << c.name;
    }
}

TEST(ReceiveBuffer, ManySmallFramesInOneReceiveStayInOrder) {
    ReceiveBuffer buffer;
    Bytes all;
    for (int i = 0; i < 20000; ++i) {
        // Two bytes hold the whole counter, so no two payloads are alike and a swap would show.
        Bytes frame = FrameOf({static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8)});
        all.insert(all.end(), frame.begin(), frame.end());
    }
    all.push_back(0x05);
    Queue out;
    Receive(buffer, all, out);
    ASSERT_EQ(out.size(), 20000u);
    for (int i = 0; i < 20000; i += 997)
        EXPECT_EQ(out[i], FrameOf({static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8)}));
    EXPECT_EQ(buffer.GetFill(), 1);
    // The free space begins right behind the fill, so index -1 is the last byte kept.
    EXPECT_EQ(buffer.FreeSpace()[-1], 0x05) << "the unfinished rest moved to the front";
}
