/*
 * Keeps the houses on auction, shows them as rows in a list and sends a bid for the chosen one.
 * SetHouses stamps, sorts and stores a list, and FillHouses turns the stored houses into rows
 * whenever a list arrives or the window opens. Row 0 is a prompt and row i stands for houses[i -
 * 1], so Bid can find its house only while rows and houses share one order. The controls are
 * looked up by id at each use, so houses may arrive while no window is there.
 */
#include "dialogs/items_economy/HouseBiddingDialog.h"

#include "engine/KWindow.h"
#include "engine/TextFormat.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace {

constexpr int Width = 450;
constexpr int Height = 363;
constexpr int RowHeight = 35;
constexpr const char* NoHouse = "-- Select House --";

// The leading digits of the text as a number (0 without any), held at the largest bid.
uint32_t LeadingNumber(const std::string& text) {
    // Held down after each digit, the value times ten plus nine fits easily in 64 bits, so a text
    // of any length cannot overflow: "99999999999" gives 4294967295, "12a5" gives 12.
    uint64_t value = 0;
    for (char c : text) {
        // The cast is needed because isdigit is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        value = std::min<uint64_t>(value * 10 + static_cast<uint64_t>(c - '0'), std::numeric_limits<uint32_t>::max());
    }
    return static_cast<uint32_t>(value);
}

} // namespace

HouseBiddingDialog::HouseBiddingDialog(KWindow& window, Requests requests, std::function<int64_t()> now)
    : window(window), requests(std::move(requests)), now(std::move(now)) {}

// The window's callbacks capture this object, so the window goes with it. The KWindow must
// therefore outlive the dialog.
HouseBiddingDialog::~HouseBiddingDialog() {
    Close();
}

bool HouseBiddingDialog::IsOpen() const {
    return window.GetGUI()->FindWindow(WindowId) != nullptr;
}

void HouseBiddingDialog::SetHouses(const std::vector<HouseAuction>& list) {
    // One clock reading serves the whole list; FillHouses relies on this when it looks only at the
    // first house's time.
    int64_t arrived = now();
    // A list sent again unchanged only starts its time left anew.
    if (rowsMadeOnArrival && SameHouses(list)) {
        // The match is against the houses as sorted, so a list that needed sorting takes the long
        // way again.
        for (House& house : houses)
            house.receivedAt = arrived;
        return;
    }
    houses.clear();
    for (const HouseAuction& auction : list) {
        // The cut comes before the sort: the first MaxHouses in the order sent stay, not those
        // with the most time left.
        if (houses.size() >= MaxHouses)
            break;
        houses.push_back({auction, arrived});
    }
    // Values of zero or below compare as equal, so the stable sort leaves them in the order sent:
    // 30, 0, 90 becomes 90, 30, 0.
    auto moreTimeLeft = [](const House& a, const House& b) {
        return a.auction.second > 0 && a.auction.second > b.auction.second;
    };
    // A list in order already stays as it is: a stable sort would only take memory to change nothing.
    if (!std::is_sorted(houses.begin(), houses.end(), moreTimeLeft))
        std::stable_sort(houses.begin(), houses.end(), moreTimeLeft);
    FillHouses();
}

void HouseBiddingDialog::OpenWindow(bool canBid) {
    KGUI& gui = *window.GetGUI();
    if (gui.FindStayingWindow(WindowId))
        return;
    auto* dialog = new GUIDialog;
    dialog->id = WindowId;
    dialog->SetRect(0, 0, Width, Height);
    dialog->SetTitle("House Bidding");
    dialog->onAfterDraw = [this, dialog] { DrawDialogPanel(window, *dialog, 7, 25, 80); };
    auto* list = new GUISelect;
    list->id = ListId;
    list->rowHeight = RowHeight;
    list->SetRect(17, 35, 416, 202);
    dialog->AddChild(list, true);
    AddDialogTextbox(*dialog, AmountId, 17, 242, 416, 25);
    GUIButton* bid = AddDialogButton(*dialog, "Bid Premium Cards", BidId, 17, 272, 416, 25);
    bid->onClick = [this](int, int) { Bid(); };
    bid->SetFlag(GUIControlFlag::Disabled, !canBid);
    AddDialogLine(*dialog, 7, 318, 436);
    // Unlike Close(), the button leaves the houses in place, so opening the window again shows
    // them.
    AddDialogButton(*dialog, "Close", CloseId, 165, 328, 120, 25)->onClick = [this](int, int) {
        CloseDialogToChat(*window.GetGUI(), WindowId);
    };
    // 225 and 181 are half of Width and Height, rounded down, and must change with them. In a
    // window of 1000 by 800 the dialog moves by 275 and 219.
    dialog->MoveBy(window.GetWidth() / 2 - 225, window.GetHeight() / 2 - 181);
    gui.AddControl(dialog, true);
    // Attached, the window took the theme's colours: the list's own fill comes after.
    list->fillColor = DialogPanelFill;
    // Shows houses that came before the window did. The list is found through the GUI, so the
    // dialog must be attached first.
    FillHouses();
}

void HouseBiddingDialog::Close() {
    KGUI& gui = *window.GetGUI();
    if (gui.FindWindow(WindowId))
        CloseDialogToChat(gui, WindowId);
    houses.clear();
}

std::string HouseBiddingDialog::TimeLeftText(const House& house) const {
    // Tested before the time, so a house without a bidder shows "-" even when its time has run
    // out.
    if (house.auction.text.empty())
        return "-";
    // Each unit is rounded down: received at 1000 with 7300 seconds to run, a house has 7200 left
    // at 1100 and shows 2 hours; one second later it shows 1.
    int64_t left = house.receivedAt + int64_t{house.auction.second} - now();
    if (left / 3600 >= 1)
        return std::to_string(left / 3600) + " hour(s) left";
    if (left / 60 >= 1)
        return std::to_string(left / 60) + " minutes(s) left";
    if (left >= 1)
        return std::to_string(left) + " second(s) left";
    return "Over";
}

bool HouseBiddingDialog::SameHouses(const std::vector<HouseAuction>& list) const {
    // The size test must come first: std::equal walks as many entries of the list as there are
    // houses and would otherwise run past a shorter list.
    return houses.size() == std::min(list.size(), MaxHouses) &&
           std::equal(
               houses.begin(), houses.end(), list.begin(),
               [](const House& house, const HouseAuction& auction) { return house.auction == auction; });
}

void HouseBiddingDialog::FillHouses() {
    auto* list = dynamic_cast<GUISelect*>(controls.Find(*window.GetGUI(), ListId));
    // Cleared before the early return, so that without a list on screen no rows count as up to
    // date.
    rowsMadeOnArrival = false;
    if (!list)
        return;
    // The rows of a list that comes again unchanged are kept.
    struct {
        // These strings outlive each call of the callback but are overwritten by the next row, so
        // a reference to them holds only until then.
        std::string timeLeft;
        std::string bid;
        std::string rent;
    } texts;
    list->Refill(static_cast<int>(houses.size()) + 1, [this, &texts](int i) {
        if (i == 0)
            return GUISelect::RowTexts{NoHouse, "", "", ""};
        const House& house = houses[static_cast<size_t>(i) - 1];
        const HouseAuction& offer = house.auction;
        texts.timeLeft = TimeLeftText(house);
        texts.bid = offer.text.empty()
                        ? "No bid yet"
                        : "Highest bid " + std::to_string(offer.first) + " cards by " + offer.text;
        texts.rent = "Rent " + FormatThousands(offer.third) + " gold";
        return GUISelect::RowTexts{offer.name, texts.timeLeft, texts.bid, texts.rent};
    });
    list->LayoutScrollbar();
    // The clock is read again after the rows are made: if a second passed meanwhile, the flag
    // stays false and the same list coming again refills the rows.
    rowsMadeOnArrival = houses.empty() || houses.front().receivedAt == now();
}

void HouseBiddingDialog::Bid() {
    GUIControl* dialog = window.GetGUI()->FindWindow(WindowId);
    if (!dialog)
        return;
    auto* list = dynamic_cast<GUISelect*>(dialog->FindById(ListId));
    auto* amount = dynamic_cast<GUITextbox*>(dialog->FindById(AmountId));
    // A missing list counts as the prompt row, for which no bid is sent. The window closes whether
    // or not a bid went out.
    int row = list ? list->selected : 0;
    if (row >= 1 && static_cast<size_t>(row) <= houses.size() && amount && requests.bid)
        requests.bid(houses[static_cast<size_t>(row) - 1].auction.id, LeadingNumber(amount->GetText()));
    CloseDialogToChat(*window.GetGUI(), WindowId);
}
