#pragma once

// The player's own figures that the server sends: so far the level, which decides whether
// beginner hints show. The rest comes with the abilities and character windows.
class PlayerStore {
public:
    int level = 0;
};
