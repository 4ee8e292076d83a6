// The server message dispatcher: one switch over the server opcodes. An opcode whose handler
// does not exist (yet) is a protocol error, exactly as an unknown one is.
//   15, 16, 19, 22, 46 world messages (ProtocolWorldMessages.cpp)
//   25 latency probe (LatencyProbe.cpp)
//   26 buffs and conditions (ProtocolPlayerStatus.cpp)
//   49 item-type list (ProtocolItemTypes.cpp)
//   35, 62 no content, no effect
//   78 compressed block (ProtocolCompressed.cpp)
#include "protocol/Protocol.h"
#include "protocol/ServerOpcode.h"

void Protocol::ParsePacket(NetMessage* message) {
    if (message->GetLength() == 0)
        return;
    if (connection->GetState() != ConnectionState::Connected)
        return;
    int previousOpcode = 0;
    while (message->GetRemaining() > 0) {
        int opcode = message->GetByte();
        if (!Dispatch(opcode, *message)) {
            OnError("Networking error (" + std::to_string(previousOpcode) + " " +
                    std::to_string(message->GetPosition()) + " / " + std::to_string(message->GetLength()) +
                    ")");
            return;
        }
        previousOpcode = opcode;
        if (connection->GetState() != ConnectionState::Connected)
            return;
    }
}

bool Protocol::Dispatch(int opcode, NetMessage& message) {
    switch (static_cast<ServerOpcode>(opcode)) {
    case ServerOpcode::StatusText:
        ParseStatusText(message);
        return true;
    case ServerOpcode::AnimatedText:
        ParseAnimatedText(message);
        return true;
    case ServerOpcode::WorldLight:
        ParseWorldLight(message);
        return true;
    case ServerOpcode::Disconnect:
        ParseDisconnect(message);
        return true;
    case ServerOpcode::ResumeWalk:
        ParseResumeWalk(message);
        return true;
    case ServerOpcode::ItemTypes:
        ParseItemTypes(message);
        return true;
    case ServerOpcode::LatencyProbe:
        latencyProbe.OnProbe(message);
        return true;
    case ServerOpcode::Buffs:
        ParseBuffs(message);
        return true;
    case ServerOpcode::NoEffect35:
    case ServerOpcode::NoEffect62:
        return true;
    case ServerOpcode::Compressed:
        if (inCompressedBlock)
            return false;
        ParseCompressed(message);
        return true;
    default:
        return false;
    }
}
