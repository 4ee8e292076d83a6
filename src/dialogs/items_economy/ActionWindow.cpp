#include "dialogs/items_economy/ActionWindow.h"

void ActionWindow::ClearActions() {
    generalActions.clear();
    spells.clear();
}

void ActionWindow::AddAction(const ActionRecord& action) {
    std::vector<ActionRecord>& list = action.spell ? spells : generalActions;
    if (list.size() < MaxActions)
        list.push_back(action);
}
