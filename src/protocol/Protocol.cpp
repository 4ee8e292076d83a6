#include "protocol/Protocol.h"

#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/SystemClock.h"
#include "platform/TerminationSignals.h"
#include "protocol/ProtocolHost.h"

#include <algorithm>

namespace {

constexpr int LatencyLimitMs = 2000;
// An update's time for received frames: a flood of messages that are each cheap still leaves the
// window drawing at about 20 frames a second, the frames not yet read waiting in the connection
// (which stops reading the socket while they hold its bound).
constexpr int64_t DispatchBudgetNanoseconds = 40'000'000;

} // namespace

bool Protocol::ConnectGameWorld(const std::vector<std::string>& hosts, uint16_t port) {
    enterGameSent = false;
    // A quiet request of the last session has no answer coming on this one.
    actionWindowRequest = false;
    host.ForgetGameScreenWork();
    connection->Connect(hosts, port);
    host.ShowMessageBox("Connecting", "Connecting to the game world...", false);
    return true;
}

bool Protocol::Update() {
    connection->Poll();
    // What is left of a frame belongs to the connection it came on.
    if (connection->GetState() != ConnectionState::Connected)
        unfinishedFrame = false;
    switch (connection->GetState()) {
    case ConnectionState::Idle:
        return !host.HasGameScreen();
    case ConnectionState::Connecting:
        return true;
    case ConnectionState::Connected:
        if (!enterGameSent) {
            // The enter-game request opens the session: requests are taken from now on.
            enterGameSent = true;
            SendEnterGame(loginTicket, characterName);
            host.ShowMessageBox("Connecting", "Connected, waiting for game world data...", false);
        }
        DispatchReceived();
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
        LogFailure("Connection lost", "error code #" + std::to_string(connection->GetLastError()));
        connection->SetState(ConnectionState::Idle);
        connection->ClearQueues();
        return false;
    }
    return true;
}

void Protocol::DispatchReceived() {
    messagesLeft = MaxMessagesPerUpdate;
    messagesInRun = 0;
    dispatchDeadline = UnheldSteadyNanoseconds() + DispatchBudgetNanoseconds;
    while (messagesLeft + messagesInRun > 0 && !TerminationRequested()) {
        if (unfinishedFrame) {
            unfinishedFrame = false;
            inCompressedBlock = unfinishedInBlock;
            ParsePacket(received.get(), unfinishedPreviousOpcode);
            inCompressedBlock = false;
        } else if (UnheldSteadyNanoseconds() >= dispatchDeadline) {
            break;
        } else if (connection->PopReceived(*received)) {
            ParsePacket(received.get());
        } else {
            break;
        }
    }
    messagesLeft = std::numeric_limits<int>::max();
    messagesInRun = 0;
    dispatchDeadline = std::numeric_limits<int64_t>::max();
}

bool Protocol::TakeMessageRun() {
    if (messagesLeft <= 0 || TerminationRequested() || UnheldSteadyNanoseconds() >= dispatchDeadline)
        return StopDispatching();
    int run = std::min(messagesLeft, TimeCheckInterval);
    messagesLeft -= run;
    messagesInRun = run - 1;
    return true;
}

bool Protocol::StopDispatching() {
    // Spent by count or by time alike: the update goes on with nothing more.
    messagesLeft = 0;
    messagesInRun = 0;
    // The innermost stop is the one to resume: a compressed block's content replaced the frame.
    if (!unfinishedFrame) {
        unfinishedFrame = true;
        unfinishedInBlock = inCompressedBlock;
    }
    return false;
}

bool Protocol::IsLatencyGood() const {
    if (!latencyProbe.HasProbed())
        return true;
    return latencyProbe.GetLatency() <= LatencyLimitMs && latencyProbe.GetElapsed() <= LatencyLimitMs;
}

void Protocol::OnError(const std::string& text) {
    // The box may never be seen (closed by a signal, no display): the log keeps why the session ended.
    LogFailure("Networking Error", text);
    ShowSystemMessageBox("Networking Error", text, MessageBoxWarning);
    connection->Disconnect();
    host.ReportProtocolError(text);
}

bool Protocol::QueueRequest(const NetMessage& message) {
    // Made while no session runs (teardown, the login screen, a connection still coming up),
    // a request belongs to no connection: queued, it would go out before the next enter-game
    // request, and a server ends a session that does not begin with one.
    if (!enterGameSent)
        return false;
    if (message.HasDroppedWrite()) {
        LogFailure("Request not sent", "client opcode " + std::to_string(message.GetData()[2]) +
                                           " does not fit one message");
        return false;
    }
    connection->QueueMessage(message);
    // The connection drops what it cannot take: one that is not connected, or whose queue is full
    // and fails.
    return connection->GetState() == ConnectionState::Connected;
}

bool Protocol::SendBytes(ClientOpcode opcode, std::initializer_list<int> bytes) {
    NetMessage message;
    message.AddOpcode(opcode);
    for (int byte : bytes)
        message.AddByte(byte);
    return QueueRequest(message);
}
