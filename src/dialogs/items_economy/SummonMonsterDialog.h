#pragma once

// The "Summon Monster" window. Its window comes with the dialog; until then it opens none.
class SummonMonsterDialog {
public:
    // Removes its window when it is open.
    void Close() {}
};
