#pragma once
#include "ProtocolRig.h"

#include <functional>
#include <ostream>
#include <vector>

// One request builder call and the one payload it must queue.
struct RequestCase {
    const char* name;
    std::function<void(Protocol&)> build;
    Bytes payload;
};

inline void PrintTo(const RequestCase& request, std::ostream* out) {
    *out << request.name;
}

// The payloads that leave when `build` runs on a connected protocol, prepared as given; what
// left before (the enter-game request, replies to what `prepare` delivered) is not counted. The
// connection sends a piece a poll, so it is polled until nothing more arrives for a while.
inline std::vector<Bytes> SentBy(const std::function<void(Protocol&)>& build,
                                 const std::function<void(ProtocolRig&)>& prepare = {}) {
    ProtocolRig rig;
    rig.protocol.Update();
    if (prepare)
        prepare(rig);
    rig.Sent();
    build(rig.protocol);
    std::vector<Bytes> frames;
    for (int idle = 0; idle < 100; ++idle) {
        rig.protocol.Update();
        std::vector<Bytes> more = rig.peer.ReceivedFrames();
        if (!more.empty())
            idle = 0;
        frames.insert(frames.end(), more.begin(), more.end());
    }
    return frames;
}
