#pragma once
#include "protocol/ConnectionWorker.h"
#include "protocol/LatencyProbe.h"
#include "protocol/NetMessage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct EquipmentInfo;
class ProtocolHost;
class Thing;
class TradeWindow;

// The game-server protocol: holds what the enter-game request needs, owns the connection, and
// once a frame drives it, sends the enter-game request when it comes up, shows its progress and
// failures, and dispatches every received message. Request builders are the Send members,
// handlers the Parse members.
class Protocol {
public:
    explicit Protocol(ProtocolHost& host) : host(host) {}

    // Starts connecting to the hosts in order and shows the "Connecting" box. Returns true.
    bool ConnectGameWorld(const std::vector<std::string>& hosts, uint16_t port);
    // Once a frame. False means the game session is over.
    bool Update();
    int GetLatency() const { return latencyProbe.GetLatency(); }
    bool IsLatencyGood() const;
    // A protocol error: warning box "Networking Error", disconnect, crash-report event.
    void OnError(const std::string& text);
    void SendMessage(const NetMessage& message) { connection->QueueMessage(message); }
    // Reads one message as opcode-led parts until it is used up, the connection ends, or an
    // opcode has no handler.
    void ParsePacket(NetMessage* message);

    void SetLoginTicket(const std::string& ticket) { loginTicket = ticket; }
    void SetCharacterName(const std::string& name) { characterName = name; }
    ConnectionWorker& GetConnection() { return *connection; }

    // Requests
    void SendEnterGame(const std::string& ticket, const std::string& name);
    void SendLogout();

    // Shared records
    // One item details record into the thing; with a null thing the record is read and dropped.
    static void ParseItemDetails(NetMessage& message, Thing* thing);
    static void ParseItemAttributes(NetMessage& message, EquipmentInfo& info);

    // The open player-trade window, owned; null while no trade is open.
    TradeWindow* tradeWindow = nullptr;

private:
    bool Dispatch(int opcode, NetMessage& message);
    void ParseCompressed(NetMessage& message);

    std::string loginTicket;
    std::string characterName;
    LatencyProbe latencyProbe{this};
    // Output of compressed blocks; what it holds must fit into one message.
    std::vector<uint8_t> decompressionBuffer = std::vector<uint8_t>(NetMessage::Capacity);
    std::unique_ptr<ConnectionWorker> connection = std::make_unique<ConnectionWorker>();
    // Each received frame in turn, while it is dispatched.
    std::unique_ptr<NetMessage> received = std::make_unique<NetMessage>();
    ProtocolHost& host;
    bool enterGameSent = false;
    // Set while the content of a compressed block is dispatched; another block inside it is an error.
    bool inCompressedBlock = false;
};
