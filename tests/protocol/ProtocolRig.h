#pragma once
#include "MessageBoxRecorder.h"
#include "ProtocolTestPeer.h"
#include "RecordingProtocolHost.h"
#include "protocol/Protocol.h"

#include <vector>

// A protocol whose connection is the client end of a local socket pair; system boxes are recorded.
struct ProtocolRig {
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

    MessageBoxRecorder systemBoxes;
    RecordingProtocolHost host;
    Protocol protocol{host};
    ProtocolTestPeer peer{protocol.GetConnection()};
};
