#pragma once
#include <string>

// One entry of the server's friends message: a person of the "People" window's group 0 (allies),
// 1 (foes) or 2 (guild), or group 10: only a new online state for that name wherever it is.
struct FriendEntry {
    std::string name;
    bool online = false;
    int group = 0;
};
