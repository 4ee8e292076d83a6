#pragma once

// The player's own figures that the server sends: so far the level, which decides whether
// beginner hints show, and whether a hunt and a party analyzer session run. The rest comes with
// the abilities and character windows and the analyzers.
class PlayerStore {
public:
    int level = 0;
    bool huntSessionPresent = false;
    bool partySessionPresent = false;
};
