#pragma once
#include "gui/GUIControl.h"
#include "stores/LibraryRecords.h"

#include <array>

class GUIText;

// The four figures of a monster page (health, experience, defense, damage), each a text with its
// icon; "?" while the monster is locked.
class BestiaryMonsterStats : public GUIControl {
public:
    static constexpr int Width = 100;
    static constexpr int RowHeight = 24;

    BestiaryMonsterStats();

    void SetMonster(const MonsterInfo& monster);

    GUIText* GetRow(int index) const { return rows[static_cast<size_t>(index)]; }

private:
    std::array<GUIText*, 4> rows{};
};
