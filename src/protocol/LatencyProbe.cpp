#include "protocol/LatencyProbe.h"

#include "engine/Clock.h"
#include "protocol/ClientOpcode.h"
#include "protocol/NetMessage.h"
#include "protocol/Protocol.h"

void LatencyProbe::OnProbe(NetMessage& message) {
    // The echo is queued before anything else of the probe is read, so that it leaves ahead of
    // every request queued later in the same frame.
    SendReply(message.GetByte());
    int reported = message.GetU16();
    latency = reported == 0xFFFF ? -1 : reported;
    lastProbe = Clock::Now();
    probed = true;
}

void LatencyProbe::SendReply(int token) {
    NetMessage reply;
    reply.AddOpcode(ClientOpcode::ProbeReply);
    reply.AddByte(token);
    owner->SendMessage(reply);
}

int LatencyProbe::GetElapsed() const {
    if (!probed)
        return -1;
    // The tick wraps like the system's; the difference stays right across the wrap.
    return static_cast<int>(static_cast<uint32_t>(Clock::Now()) - static_cast<uint32_t>(lastProbe));
}
