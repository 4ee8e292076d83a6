// Requests of chat and channels.
//   3 talk
//  21 open channel
//  22 close channel
//  28 channel list
#include "protocol/ChatPort.h"
#include "protocol/ClientOpcode.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"

// string channel; string text. An empty channel means the chat's active one.
void Protocol::SendTalk(const std::string& text, const std::string& channel) {
    std::string target = channel;
    if (target.empty())
        target = host.GetChat().GetActiveChannelName();
    NetMessage message;
    message.AddByte(static_cast<int>(ClientOpcode::Talk));
    message.AddString(target);
    message.AddString(text);
    QueueRequest(message);
}

// u8 channel kind; string channel name.
void Protocol::SendOpenChannel(int kind, const std::string& name) {
    NetMessage message;
    message.AddByte(static_cast<int>(ClientOpcode::OpenChannel));
    message.AddByte(kind);
    message.AddString(name);
    QueueRequest(message);
}

// u8 channel kind; string channel name.
void Protocol::SendCloseChannel(int kind, const std::string& name) {
    NetMessage message;
    message.AddByte(static_cast<int>(ClientOpcode::CloseChannel));
    message.AddByte(kind);
    message.AddString(name);
    QueueRequest(message);
}

// No fields.
void Protocol::SendChannelListRequest() {
    NetMessage message;
    message.AddByte(static_cast<int>(ClientOpcode::ChannelListRequest));
    QueueRequest(message);
}
