#pragma once
#include "MessageBoxRecorder.h"
#include "ProtocolTestPeer.h"
#include "RecordingProtocolHost.h"
#include "dialogs/items_economy/TradeWindow.h"
#include "protocol/Protocol.h"

#include <gtest/gtest.h>

#include <vector>

// A protocol whose connection is the client end of a local socket pair; system boxes are recorded.
struct ProtocolRig {
    // The player trade window outlives the session's handlers; the program deletes it when the
    // session ends, and so does the rig.
    ~ProtocolRig() { delete protocol.tradeWindow; }
    // Delivers frames and runs one update; returns its result.
    bool Deliver(const std::vector<Bytes>& payloads) {
        Bytes bytes;
        for (const Bytes& payload : payloads) {
            Bytes frame = FrameOf(payload);
            bytes.insert(bytes.end(), frame.begin(), frame.end());
        }
        peer.Send(bytes);
        return protocol.Update();
    }
    // Runs updates until everything queued has left; returns the frames the server received.
    std::vector<Bytes> Sent() {
        for (int i = 0; i < 10; ++i)
            protocol.Update();
        return peer.ReceivedFrames();
    }
    ConnectionState State() { return protocol.GetConnection().GetState(); }
    // A loaded machine can spend an update's time on one message; the rest follows in the next
    // updates, as in the game.
    void RunToEnd() {
        for (int update = 0;
             update < 100 && (protocol.HasUnfinishedFrame() || protocol.GetConnection().GetQueuedBytes() > 0);
             ++update)
            protocol.Update();
    }
    // Delivers the parts as one message followed by a probe, and checks that the probe was read:
    // every part was read whole.
    void DeliverParts(std::initializer_list<Bytes> parts) {
        Bytes joined = Join(parts);
        ++token;
        Bytes probe = Probe(token, token);
        joined.insert(joined.end(), probe.begin(), probe.end());
        Deliver({joined});
        RunToEnd();
        EXPECT_EQ(protocol.GetLatency(), token) << "the parts after stay in step";
        EXPECT_TRUE(systemBoxes.Boxes().empty());
    }

    uint8_t token = 0;
    MessageBoxRecorder systemBoxes;
    RecordingProtocolHost host;
    Protocol protocol{host};
    ProtocolTestPeer peer{protocol.GetConnection()};
};

// A message cut short is read as zeros; where the cut falls inside a field, the rest of the frame
// is read as further parts (an unknown opcode is the protocol error). Nothing else may come of it.
inline void ExpectReadSafely(ProtocolRig& rig) {
    ASSERT_LE(rig.systemBoxes.Boxes().size(), 1u);
    if (!rig.systemBoxes.Boxes().empty())
        EXPECT_EQ(rig.systemBoxes.Boxes()[0].title, "Networking Error");
}
