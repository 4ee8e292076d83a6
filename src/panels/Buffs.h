#pragma once
#include "protocol/Buff.h"

#include <vector>

class Options;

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
