#pragma once

class NetMessage;
class Protocol;

// The server's latency probe: echoed at once, and the latency the server measured is kept for
// the protocol's latency getters.
class LatencyProbe {
public:
    explicit LatencyProbe(Protocol* owner) : owner(owner) {}

    // Server opcode 25: u8 token, u16 latency in milliseconds (0xFFFF: none).
    void OnProbe(NetMessage& message);
    // Client opcode 25: u8 token.
    void SendReply(int token);
    // Milliseconds since the last probe, or -1 before the first.
    int GetElapsed() const;
    // The latency the server reported, or -1.
    int GetLatency() const { return latency; }
    bool HasProbed() const { return probed; }

private:
    Protocol* owner;
    int latency = -1;
    // Any tick, -1 too: the tick reads -1 for one millisecond in each of its rounds.
    int lastProbe = 0;
    bool probed = false;
};
