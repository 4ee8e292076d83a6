#pragma once
class Options;

// The player's buffs over the game view. Its list comes with the buff display.
class Buffs {
public:
    explicit Buffs(Options&) {}
};
