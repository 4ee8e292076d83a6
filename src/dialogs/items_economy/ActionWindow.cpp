#include "dialogs/items_economy/ActionWindow.h"

#include <algorithm>

void ActionWindow::ClearActions() {
    supportSpells.clear();
    offensiveSpells.clear();
}

void ActionWindow::AddAction(const ActionRecord& action) {
    std::vector<ActionRecord>& list = action.offensive ? offensiveSpells : supportSpells;
    if (list.size() >= MaxActions)
        return;
    // After the last spell that costs no more, so that equal costs keep their order of arrival.
    auto place = std::upper_bound(list.begin(), list.end(), action.manaCost,
                                  [](int cost, const ActionRecord& kept) { return cost < kept.manaCost; });
    list.insert(place, action);
}

const ActionRecord* ActionWindow::FindAction(int id) const {
    for (const std::vector<ActionRecord>* list : {&supportSpells, &offensiveSpells})
        for (const ActionRecord& action : *list)
            if (action.id == id)
                return &action;
    return nullptr;
}
