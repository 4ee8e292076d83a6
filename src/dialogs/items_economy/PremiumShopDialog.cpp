/*
 * Fills a window with the offers of one currency at a time and turns the chosen row into a web
 * page or a confirmed purchase. The store's change signal copies both balances and calls Refill,
 * which rebuilds the rows and the parallel vector shown; switching tabs goes through the same
 * Refill. Buy relies on that pairing, because the selected row number is its index into shown.
 * Opening first shows the offers already held and then requests new ones. The window's hooks share
 * the alive flag and check it before they touch this object.
 */
#include "dialogs/items_economy/PremiumShopDialog.h"

#include "dialogs/items_economy/NobleCoinDialog.h"
#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
#include "gui/GUISelectOption.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"
#include "gui/KGUI.h"
#include "login/GameWebsite.h"
#include "panels/DialogControls.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

constexpr int Width = 480;
constexpr int Height = 520;
constexpr int TabSize = 219;
constexpr int RowHeight = 50;
constexpr uint32_t MoreColour = 0xff82ff82;
constexpr uint32_t TextColour = 0xffc0c0c0;
constexpr int PremiumIcon = 1390;
constexpr int NobleIcon = 8907;

// "5 Noble Coins", "1 Premium Card"; nothing for a free offer.
std::string PriceText(const PremiumShopOffer& offer) {
    if (offer.price == 0)
        return "";
    // Any non-zero currency counts as noble, the same test Refill uses to choose the tab. A price
    // of 1 is the one case without the plural "s".
    return std::to_string(offer.price) + " " + PremiumShopDialog::CurrencyName(offer.currency ? 1 : 0) +
           (offer.price == 1 ? "" : "s");
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    // compare cuts the range to the text's length, so a text shorter than the prefix comes out
    // unequal instead of being read past its end.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// A link of the game's own sites as the browser gets it: https in front when it has no scheme.
std::string LinkAddress(const std::string& link) {
    if (StartsWith(link, "http://") || StartsWith(link, "https://"))
        return link;
    return "https://" + link;
}

// Spaces, quotes and control characters would let one text stand for more than an address.
bool IsPlainAddress(const std::string& address) {
    return std::all_of(address.begin(), address.end(), [](char c) {
        // The cast makes the range test independent of whether char is signed: bytes from 0x80 up,
        // as in UTF-8 letters beyond ASCII, are refused on each platform.
        auto byte = static_cast<unsigned char>(c);
        return byte > ' ' && byte < 0x7f && c != '"' && c != '\'' && c != '`' && c != '\\' && c != '<' && c != '>';
    });
}

} // namespace

PremiumShopDialog::PremiumShopDialog(KWindow& window, PremiumShopStore& store, NobleCoinDialog& nobleCoins,
                                     Requests requests)
    : window(window), gui(*window.GetGUI()), shop(store), nobleCoins(nobleCoins), requests(std::move(requests)) {
    // This also runs while the window is closed: Refill then updates shown alone, and the copied
    // balances wait for the next Draw. Both balances stay 0 until the first signal.
    connection = shop.changed.Connect([this] {
        premiumCards = shop.GetPremiumCards();
        nobleCoinCount = shop.GetNobleCoins();
        Refill();
    });
}

PremiumShopDialog::~PremiumShopDialog() {
    *alive = false;
    // The flag has to drop before this call, so that hooks run during or after the removal leave
    // the dying object alone.
    Close();
}

std::string PremiumShopDialog::CurrencyName(int currency) {
    switch (currency) {
    case PremiumStore:
        return "Premium Card";
    case NobleStore:
        return "Noble Coin";
    default:
        return "";
    }
}

bool PremiumShopDialog::IsOpen() const {
    return gui.FindWindow(WindowId) != nullptr;
}

// The list is looked up by id on each call instead of being kept as a pointer, so a removed window
// gives null rather than a dangling pointer.
GUISelect* PremiumShopDialog::List() const {
    return dynamic_cast<GUISelect*>(gui.FindIn(WindowId, ListId));
}

void PremiumShopDialog::OpenWindow(bool premium) {
    if (!gui.FindStayingWindow(WindowId)) {
        auto* dialog = new GUIDialog;
        dialog->id = WindowId;
        // Centred in the game window: at 1024 pixels wide the left edge is 512 - 240 = 272.
        dialog->SetRect(window.GetWidth() / 2 - Width / 2, window.GetHeight() / 2 - Height / 2, Width, Height);
        dialog->SetTitle("Premium Shop");
        gui.AddControl(dialog, true);
        dialog->onAfterDraw = [this, dialog, lives = alive] {
            if (*lives)
                Draw(*dialog);
        };
        auto* tabs = new GUITabgroup;
        tabs->id = TabsId;
        tabs->SetRect(dialog->x + 20, dialog->y + 38, 441, 40);
        tabs->SetTabSize(TabSize);
        dialog->AddChild(tabs, true);
        // The tabs are added in the order of the Store values, since SelectStore passes that value
        // to GetTab.
        for (auto [title, icon, which] : {std::tuple{"Premium Store", PremiumIcon, PremiumStore},
                                          std::tuple{"Noble Store", NobleIcon, NobleStore}}) {
            auto* tab = new GUITab;
            tab->title = title;
            tab->icon = icon;
            tabs->AddTab(tab);
            tab->onLeftPress = [this, which = which, lives = alive] {
                if (*lives)
                    SelectStore(which);
            };
        }
        auto* list = new GUISelect;
        list->id = ListId;
        list->SetRect(dialog->x + 20, dialog->y + 126, 440, 330);
        list->rowHeight = RowHeight;
        list->onActivate = [this, lives = alive](GUISelectOption&) {
            if (*lives)
                Buy();
        };
        dialog->AddChild(list, true);
        list->fillColor = DialogPanelFill;
        GUIButton* more = AddDialogButton(*dialog, "Buy Cards", MoreId, 330, 90, 120, 25);
        more->textColor = MoreColour;
        more->onClick = [this, lives = alive](int, int) {
            if (*lives)
                GetMore();
        };
        AddDialogLine(*dialog, 7, 475, 466);
        AddDialogButton(*dialog, "Buy", BuyId, 132, 485, 95, 25)->onClick = [this, lives = alive](int, int) {
            if (*lives)
                Buy();
        };
        AddDialogButton(*dialog, "Close", CloseId, 253, 485, 95, 25)->onClick = [this, lives = alive](int, int) {
            if (*lives)
                Close();
        };
        // Enter goes to "Buy" from here on; Close gives the default button back.
        gui.defaultButtonId = BuyId;
    }
    // Outside the building block, so an open window also switches to the requested store and gets
    // fresh data.
    SelectStore(premium ? PremiumStore : NobleStore);
    shop.RequestShop();
}

void PremiumShopDialog::Close() {
    if (!IsOpen())
        return;
    gui.ReleaseDefaultButton(BuyId);
    CloseDialogToChat(gui, WindowId);
}

void PremiumShopDialog::SelectStore(int which) {
    // Set before Refill, which filters by it. The choice holds even without a window.
    store = which;
    GUIControl* dialog = gui.FindWindow(WindowId);
    if (dialog) {
        if (auto* more = dynamic_cast<GUIButton*>(dialog->FindById(MoreId)))
            more->SetText(store == PremiumStore ? "Buy Cards" : "Exchange Coins");
        if (auto* tabs = dynamic_cast<GUITabgroup*>(dialog->FindById(TabsId)))
            if (GUITab* tab = tabs->GetTab(store))
                tabs->SetActiveTab(tab);
    }
    Refill();
}

void PremiumShopDialog::Refill() {
    shown.clear();
    GUISelect* list = List();
    if (list)
        list->Clear();
    for (const PremiumShopOffer& offer : shop.GetOffers()) {
        if ((offer.currency ? NobleStore : PremiumStore) != store)
            continue;
        // The offer and its row are added together, which keeps row n equal to shown[n]. With
        // offers costing premium, noble, premium, the premium tab's rows 0 and 1 are the first and
        // third offers.
        shown.push_back(offer);
        if (list)
            list->AddOption(GUISelectOption(offer.name, PriceText(offer), static_cast<int>(offer.picture),
                                            offer.secondText, "", nullptr, nullptr));
    }
}

void PremiumShopDialog::Buy() {
    GUISelect* list = List();
    // A negative selection means that no row is chosen; the upper bound keeps the index inside
    // shown.
    if (!list || list->selected < 0 || static_cast<size_t>(list->selected) >= shown.size())
        return;
    const PremiumShopOffer& offer = shown[static_cast<size_t>(list->selected)];
    if (!offer.link.empty() && requests.isGameLink && requests.isGameLink(offer.link)) {
        std::string address = LinkAddress(offer.link);
        if (IsPlainAddress(address) && requests.openWebPage)
            requests.openWebPage(address);
        // A link to the game's own sites ends here whether or not the page was opened, so such an
        // offer never reaches the purchase below.
        return;
    }
    // Kept as a member because the confirmation comes later: a store change in between clears
    // shown and would leave the reference to the offer dangling.
    pendingOffer = offer.offerId;
    std::string text = "Ready to buy\n" + offer.name + "\nfor " + std::to_string(offer.price) + " " +
                       CurrencyName(store) + (offer.price == 1 ? "?" : "s?");
    if (requests.confirm)
        requests.confirm("Buy Offer", text, [this, lives = alive] {
            if (*lives && requests.buy)
                requests.buy(pendingOffer);
        });
}

void PremiumShopDialog::GetMore() {
    if (store == PremiumStore) {
        if (requests.openWebPage)
            requests.openWebPage(GameShopPage());
    } else {
        nobleCoins.OpenWindow();
    }
}

void PremiumShopDialog::Draw(GUIDialog& dialog) {
    DrawDialogPanel(window, dialog, 10, 30, 85);
    window.GetGraphics()->DrawBevelBox(dialog.x + 20, dialog.y + 86, dialog.width - 40, 32, gui.root->lightColor,
                                       gui.root->darkColor, 0);
    // Draws the copies taken at the last signal, so a balance changes on screen once the store
    // reports it.
    uint32_t count = store == PremiumStore ? premiumCards : nobleCoinCount;
    Color colour = Color::FromValue(TextColour);
    window.GetGraphics()->DrawText("You have " + std::to_string(count) + " " + CurrencyName(store) + "s with you.",
                                   dialog.x + 30, dialog.y + 94, &colour, true, window.GetDefaultFont());
}
