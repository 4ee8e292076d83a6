#pragma once
#include <string>

// One open chat channel: a private conversation (type 1) or a server or fixed channel (type 2).
struct ChatChannel {
    int type = 2;
    std::string name;
};

// The in-game chat. So far only what requests ask of it: which channel is active. The channels,
// their tabs and the routing of messages come with the chat panel.
class ChatSystem {
public:
    static ChatSystem* Instance();
    // The channel whose tab is selected; null while no channel is open.
    ChatChannel* GetActiveChannel();

private:
    ChatSystem() = default;
};
