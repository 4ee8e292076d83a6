#include "panels/Buffs.h"

#include <algorithm>

void Buffs::Add(const Buff& buff) {
    auto same =
        std::find_if(buffs.begin(), buffs.end(), [&](const Buff& kept) { return kept.name == buff.name; });
    if (same != buffs.end())
        *same = buff;
    else
        buffs.push_back(buff);
}
