#pragma once
#include "protocol/ChatMessage.h"

#include <string>

// What the chat handlers and the talk request ask of the chat, which the game screen's side
// keeps: a line routed, a channel opened, the active channel's name.
class ChatPort {
public:
    virtual ~ChatPort() = default;
    // Takes the line; what is left in `message` is unspecified, for the caller to fill again.
    virtual void AddMessage(ChatMessage&& message) = 0;
    void AddMessage(const ChatMessage& message) { AddMessage(ChatMessage(message)); }
    // Opens a channel unless one of that type and name is open. Always true.
    virtual bool OpenChannel(int type, const std::string& name) = 0;
    // Empty while no channel is active.
    virtual std::string GetActiveChannelName() = 0;
};
