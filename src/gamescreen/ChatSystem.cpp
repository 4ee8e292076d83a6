#include "gamescreen/ChatSystem.h"

ChatSystem* ChatSystem::Instance() {
    static ChatSystem* instance = new ChatSystem();
    return instance;
}

ChatChannel* ChatSystem::GetActiveChannel() {
    return nullptr;
}
