#pragma once
#include <string>

// One chat line to route: who said it, in which channel, of which type, what.
struct ChatMessage {
    std::string sender;
    std::string channel;
    int type = 0;
    std::string text;
};
