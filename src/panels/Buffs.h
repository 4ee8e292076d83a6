#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Options;

// One buff as the server sends it; times in milliseconds.
struct Buff {
    int kind = 0;
    std::string name;
    uint64_t elapsedMs = 0;
    uint64_t durationMs = 0;
    int colourCategory = 0;
    int value = 0;
};

// The player's buffs over the game view. So far the list the server keeps up to date; its
// drawing, order and expiry come with the buff display.
class Buffs {
public:
    explicit Buffs(Options&) {}

    void Clear() { buffs.clear(); }
    // Replaces the buff of the same name or appends it.
    void Add(const Buff& buff);
    const std::vector<Buff>& GetBuffs() const { return buffs; }

private:
    std::vector<Buff> buffs;
};
