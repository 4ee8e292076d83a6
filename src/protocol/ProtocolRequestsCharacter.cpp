// Requests of the character, library and status windows.
//  12 set outfit
//  34 action lists (and the "Select Action" window)
//  40 quest log
//  49 spell library
//  50 outfit window
//  51 talent points
//  52 talents reset
//  80 library data
//  81 bestiary monster boost
//  85 minimap areas
//  86 item or monster details
//  90 abilities window's icon button
//  94 book text
#include "protocol/OutfitCodec.h"
#include "protocol/PositionCodec.h"
#include "protocol/Protocol.h"

#include <algorithm>

namespace {

constexpr int MinimapLatencyLimitMs = 1000;

} // namespace

// The 13-byte outfit record.
void Protocol::SendSetOutfit(const Outfit& outfit) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::SetOutfit);
    WriteOutfit(outfit, message);
    QueueRequest(message);
}

// No fields.
void Protocol::SendOpcode50() {
    SendBytes(ClientOpcode::OutfitWindowRequest);
}

// No fields. The flag is kept only once the request is queued, so its answer finds it.
void Protocol::SendActionWindowRequest(bool quiet) {
    if (SendBytes(ClientOpcode::ActionWindowRequest))
        actionWindowRequest = quiet;
}

// No fields.
void Protocol::SendQuestLogRequest() {
    SendBytes(ClientOpcode::QuestLogRequest);
}

// No fields.
void Protocol::SendSpellLibraryRequest() {
    SendBytes(ClientOpcode::SpellLibraryRequest);
}

// u8 30; 30 x u16 talent value, in talent order.
void Protocol::SendTalentPoints(const std::array<int, TalentCount>& values) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::TalentPoints);
    message.AddByte(TalentCount);
    for (int value : values)
        message.AddU16(value);
    QueueRequest(message);
}

// No fields.
void Protocol::SendTalentsReset() {
    SendBytes(ClientOpcode::TalentsReset);
}

// u8 kind (the server opcode of the answer); u8 argument.
void Protocol::SendDataRequest(int kind, int argument) {
    SendBytes(ClientOpcode::DataRequest, {kind, argument});
}

void Protocol::SendDataRequestKind(int kind) {
    SendDataRequest(kind, 0);
}

// string monster; u8 boost kind; u16 currency item id; u8 duration; u8 button.
void Protocol::SendLibraryOpcode81(const std::string& monster, int kind, int currency, int duration, int button) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::LibraryOpcode81);
    message.AddString(monster);
    message.AddByte(kind);
    message.AddU16(currency);
    message.AddByte(duration);
    message.AddByte(button);
    QueueRequest(message);
}

// u16 item type or monster id.
void Protocol::SendDetailsRequest(int id) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::DetailsRequest);
    message.AddU16(id);
    QueueRequest(message);
}

// No fields.
void Protocol::SendStatusOpcode90() {
    SendBytes(ClientOpcode::StatusOpcode90);
}

// u16 item type id of the book; position of the book; string text.
bool Protocol::SendBookText(const Position& position, const std::string& text, int item) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::BookText);
    message.AddU16(item);
    WritePosition(message, position);
    message.AddString(text);
    if (message.HasDroppedWrite())
        return false;
    QueueRequest(message);
    return true;
}

// u16 count n; n x {u8 area x; u8 area y; u8 floor}. Never with n = 0, and only while the
// server answers quickly: areas asked for on a slow connection would pile up unanswered.
void Protocol::SendMinimapMarker(const std::vector<MinimapAreaKey>& areas) {
    if (areas.empty() || !IsLatencyGood() || GetLatency() >= MinimapLatencyLimitMs)
        return;
    NetMessage message;
    message.AddOpcode(ClientOpcode::MinimapMarker);
    message.AddU16(static_cast<int>(std::min<size_t>(areas.size(), 0xFFFF)));
    for (const MinimapAreaKey& area : areas) {
        if (message.HasDroppedWrite())
            break;
        message.AddByte(area.x);
        message.AddByte(area.y);
        message.AddByte(area.floor);
    }
    QueueRequest(message);
}
