#pragma once
#include <string>

// One entry of the "Select Action" window's lists: a general action or a spell. The values and
// the three flags mean what that window makes of them.
struct ActionRecord {
    int id = 0;
    std::string name;
    int value1 = 0;
    int value2 = 0;
    int value3 = 0;
    // False: the general actions; true: the spells.
    bool spell = false;
    bool flag1 = false;
    std::string description;
    bool flag2 = false;
    bool flag3 = false;

    bool operator==(const ActionRecord&) const = default;
};
