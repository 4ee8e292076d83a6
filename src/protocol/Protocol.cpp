#include "protocol/Protocol.h"

#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "protocol/ProtocolHost.h"

namespace {

constexpr int LatencyLimitMs = 2000;

} // namespace

bool Protocol::ConnectGameWorld(const std::vector<std::string>& hosts, uint16_t port) {
    enterGameSent = false;
    connection->Connect(hosts, port);
    host.ShowMessageBox("Connecting", "Connecting to the game world...", false);
    return true;
}

bool Protocol::Update() {
    connection->Poll();
    switch (connection->GetState()) {
    case ConnectionState::Idle:
        return !host.HasGameScreen();
    case ConnectionState::Connecting:
        return true;
    case ConnectionState::Connected:
        if (!enterGameSent) {
            SendEnterGame(loginTicket, characterName);
            host.ShowMessageBox("Connecting", "Connected, waiting for game world data...", false);
            enterGameSent = true;
        }
        while (connection->PopReceived(*received))
            ParsePacket(received.get());
        return true;
    case ConnectionState::ConnectFailed:
        connection->SetState(ConnectionState::Idle);
        host.ShowMessageBox(
            "Error", "Connecting failed, error code #" + std::to_string(connection->GetLastError()) + ".",
            true);
        host.ForgetGameProxy();
        return true;
    case ConnectionState::ReceiveError:
    case ConnectionState::SendError:
        connection->SetState(ConnectionState::Idle);
        connection->ClearQueues();
        return false;
    }
    return true;
}

bool Protocol::IsLatencyGood() const {
    if (!latencyProbe.HasProbed())
        return true;
    return latencyProbe.GetLatency() <= LatencyLimitMs && latencyProbe.GetElapsed() <= LatencyLimitMs;
}

void Protocol::OnError(const std::string& text) {
    ShowSystemMessageBox("Networking Error", text, MessageBoxWarning);
    connection->Disconnect();
    host.ReportProtocolError(text);
}

void Protocol::QueueRequest(const NetMessage& message) {
    if (message.HasDroppedWrite()) {
        LogFailure("Request not sent", "client opcode " + std::to_string(message.GetData()[2]) +
                                           " does not fit one message");
        return;
    }
    connection->QueueMessage(message);
}

void Protocol::SendBytes(ClientOpcode opcode, std::initializer_list<int> bytes) {
    NetMessage message;
    message.AddOpcode(opcode);
    for (int byte : bytes)
        message.AddByte(byte);
    QueueRequest(message);
}
