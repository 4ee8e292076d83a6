#include "dialogs/items_economy/TradeWindow.h"

#include "gamescreen/GameScreen.h"
#include "gui/GUIControl.h"
#include "gui/KGUI.h"

#include <utility>

TradeWindow::TradeWindow(KGUI& gui, std::string partner, SendTradeAction sendTradeAction)
    : partner(std::move(partner)), gui(&gui), sendTradeAction(std::move(sendTradeAction)) {}

TradeWindow::~TradeWindow() {
    TakeDown();
}

void TradeWindow::Restart(const std::string& newPartner) {
    TakeDown();
    partner = newPartner;
    ownEntries.clear();
    dragHover = {};
    state.accepted = {};
    state.own.clear();
    state.partner.clear();
}

void TradeWindow::TakeDown() {
    gui->RemoveLater(WindowId);
    gui->focus = gui->FindControl(GameScreen::ChatLineId);
}

void TradeWindow::SetState(PlayerTradeState& given) {
    std::swap(state, given);
    ownEntries.clear();
    for (const PlayerTradeItem& item : state.own)
        ownEntries.push_back({item.slotValue});
}

bool TradeWindow::HitTest(int x, int y) const {
    const GUIControl* window = gui->FindControl(WindowId);
    if (!window)
        return false;
    int left = window->x + OwnAreaLeft;
    int top = window->y + OwnAreaTop;
    return x >= left && x <= window->x + OwnAreaRight && y >= top && y <= window->y + OwnAreaBottom;
}

int TradeWindow::ItemIndexAt(int x, int y, bool countEach) const {
    if (!HitTest(x, y))
        return -1;
    const GUIControl* window = gui->FindControl(WindowId);
    int slotsLeft = window->x + OwnAreaLeft + SlotInset;
    int slotsTop = window->y + OwnAreaTop + SlotInset;
    int position = -1;
    for (size_t i = 0; i < ownEntries.size(); ++i) {
        bool sameOffer = !countEach && i > 0 && ownEntries[i].group != 0 && ownEntries[i].group == ownEntries[i - 1].group;
        if (!sameOffer)
            ++position;
        int column = static_cast<int>(i) % SlotsPerRow;
        int row = static_cast<int>(i) / SlotsPerRow;
        int left = slotsLeft + column * SlotSize;
        int top = slotsTop + row * SlotSize;
        if (x >= left && x <= left + SlotSize && y >= top && y <= top + SlotSize)
            return position;
    }
    return NoEntry;
}

void TradeWindow::OnRightClick(int x, int y) {
    int position = ItemIndexAt(x, y, false);
    if (position < 0)
        return;
    if (sendTradeAction)
        sendTradeAction(RemoveOwnOffer, position);
}
