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
    // A record to read the next line into in place, then routed by AddFilledLine as AddMessage
    // routes a line; no other line may reach the chat in between. What the record holds before
    // it is filled is unspecified.
    virtual ChatMessage& LineToFill() = 0;
    virtual void AddFilledLine() = 0;
    // Opens a channel unless one of that type and name is open. Always true.
    virtual bool OpenChannel(int type, const std::string& name) = 0;
    // Empty while no channel is active.
    virtual std::string GetActiveChannelName() = 0;
};
