/*
 * Asks how many of an item to trade with an NPC and hands the typed amount to the trade callback.
 * OpenWindow stores the offer, then builds the dialog or resets one that was closing. From then on
 * Draw works out the total, its colour, the explanation and the maximum button's label anew from
 * the offer and the text box. The amount is kept nowhere but in the text box, so Amount parses it
 * at each use. Closing the window leaves the offer stored.
 */
#include "dialogs/items_economy/TradeAmountDialog.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/TextFormat.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"
#include "world/Thing.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

constexpr uint32_t TextColour = 0xffc0c0c0;
constexpr uint32_t OverColour = 0xff1414dc;
constexpr int64_t MaxShown = std::numeric_limits<int64_t>::max();
// The maximum button's label until the first frame names it for the offer.
constexpr const char* MaximumFirstLabel = "All";

// Fits an unsigned number into the signed type used for display and comparison. Anything above
// 9223372036854775807 becomes that number instead of turning negative.
int64_t Shown(uint64_t value) {
    return static_cast<int64_t>(std::min<uint64_t>(value, MaxShown));
}

// count x price as shown: a product past the most shown is the most, never one wrapped round.
int64_t ShownProduct(uint64_t count, uint32_t price) {
    // Dividing the limit keeps the test itself from overflowing. At a price of 100 the largest
    // count multiplied is 92233720368547758, and one more gives MaxShown. A price of 0 skips the
    // division.
    if (price != 0 && count > static_cast<uint64_t>(MaxShown) / price)
        return MaxShown;
    return Shown(count * price);
}

} // namespace

TradeAmountDialog::TradeAmountDialog(KWindow& window, Requests requests)
    : window(window), requests(std::move(requests)) {}

TradeAmountDialog::~TradeAmountDialog() {
    *alive = false;
    // The flag is already down here, so the dialog's hooks do nothing while it waits to be
    // removed.
    Close();
}

bool TradeAmountDialog::IsOpen() const {
    return window.GetGUI()->FindWindow(WindowId) != nullptr;
}

void TradeAmountDialog::OpenWindow(const TradeAmountOffer& given) {
    offer = given;
    KGUI& gui = *window.GetGUI();
    if (GUIDialog* reopened = ReopenClosingDialog(window, WindowId, Width, Height, "Trade Item")) {
        // The remembered box may belong to another window than the one taken back, so its parent
        // is compared first. The maximum button is set and forgotten together with the box, so it
        // needs no test of its own.
        if (amountBox && amountBox->parent == reopened) {
            maximumButton->SetText(MaximumFirstLabel);
            amountBox->SetText("1");
            gui.defaultButtonId = TradeId;
            gui.focus = amountBox;
        }
        return;
    }
    if (gui.FindStayingWindow(WindowId))
        return;
    auto* dialog = new GUIDialog;
    dialog->id = WindowId;
    // 117 is half of Height, 235, rounded down. In a window of 800 by 600 the dialog lands at 400
    // - 225 = 175 and 300 - 117 = 183.
    dialog->SetRect(window.GetWidth() / 2 - Width / 2, window.GetHeight() / 2 - 117, Width, Height);
    dialog->SetTitle("Trade Item");
    gui.AddControl(dialog, true);
    dialog->onAfterDraw = [this, lives = alive] {
        if (*lives)
            Draw();
    };
    GUITextbox* amount = AddDialogTextbox(*dialog, AmountId, 88, 40, 251, 25);
    amount->SetText("1");
    amountBox = amount;
    // Gone with its window; a window built while this one's deletion waited keeps its own.
    ForgetOnDestroy(*amount, alive, amountBox, [this] {
        amountBox = nullptr;
        maximumButton = nullptr;
    });
    maximumButton = AddDialogButton(*dialog, MaximumFirstLabel, MaximumId, 348, 40, 81, 26);
    maximumButton->onClick = [this, lives = alive](int, int) {
        if (*lives)
            FillMaximum();
    };
    AddDialogLine(*dialog, 7, 190, 436);
    AddDialogButton(*dialog, "Trade", TradeId, 117, 200, 95, 25)->onClick = [this, lives = alive](int, int) {
        if (*lives)
            Trade();
    };
    AddDialogButton(*dialog, "Cancel", CancelId, 238, 200, 95, 25)->onClick = [this, lives = alive](int, int) {
        if (*lives)
            Close();
    };
    gui.defaultButtonId = TradeId;
    gui.focus = amount;
}

void TradeAmountDialog::Close() {
    KGUI& gui = *window.GetGUI();
    if (!gui.FindWindow(WindowId))
        return;
    gui.ReleaseDefaultButton(TradeId);
    CloseDialogToChat(gui, WindowId);
}

GUITextbox* TradeAmountDialog::FindAmountBox() const {
    return dynamic_cast<GUITextbox*>(window.GetGUI()->FindIn(WindowId, AmountId));
}

int32_t TradeAmountDialog::Amount() const {
    GUITextbox* box = FindAmountBox();
    if (!box)
        return 0;
    std::string text = box->GetText();
    // Reading stops at the first character that is not a digit, so "12abc" gives 12. The clamp
    // then turns "3000000000" into 2147483647; text too long even for a long long is already
    // capped by strtoll.
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int32_t>(std::clamp<long long>(value, std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
}

void TradeAmountDialog::Trade() {
    // Read before Close, since the text box goes with the window.
    int32_t amount = Amount();
    if (requests.trade)
        requests.trade(offer.itemId, static_cast<uint32_t>(amount), offer.buying ? 1 : 0);
    Close();
}

void TradeAmountDialog::FillMaximum() {
    GUITextbox* box = FindAmountBox();
    if (!box)
        return;
    uint64_t most = offer.owned;
    // With 5000 gold at 300 each this gives 16; 9000000 gold would pay for 30000, which is cut to
    // MaximumBought. A price of 0 is handled apart, as it cannot be divided by.
    if (offer.buying)
        most = offer.price == 0 ? MaximumBought : std::min(MaximumBought, offer.owned / offer.price);
    box->SetText(std::to_string(most));
}

std::string TradeAmountDialog::TotalText() const {
    // Widened to 64 bits before multiplying: 2000000 pieces at 3000 make 6000000000, which does
    // not fit 32 bits. Amount is clamped to 32 bits, so the product with a 32-bit price still
    // fits.
    return "Total price: " + FormatThousands(int64_t{offer.price} * Amount()) + " gold";
}

bool TradeAmountDialog::OverAvailable() const {
    // The offer's owned field holds gold when buying and pieces when selling, so each case is
    // compared in its own unit. Three pieces at 50 against 120 gold are over, as 150 > 120; an
    // exact match is not.
    int64_t compared = offer.buying ? int64_t{offer.price} * Amount() : Amount();
    return compared > Shown(offer.owned);
}

// Built from the offer and the item's type alone, so typing another amount does not change this
// text.
std::string TradeAmountDialog::Explanation() const {
    const ItemType* type = ItemTypes::GetInstance().Get(offer.itemId);
    std::string name = type ? type->name : "an unknown item";
    std::string price = FormatThousands(offer.price);
    if (offer.buying) {
        std::string text = "You are buying " + name + " for " + price + " gold each.\n";
        text += "You have " + FormatThousands(Shown(offer.owned)) + " gold available.\n";
        // A free item: the gold pays for any number, so no count is given.
        if (offer.price == 0)
            return text;
        // The return above has ruled out a price of 0. With 250 gold at 100 each the count is 2;
        // with 99 gold it is 0 and the other sentence is used.
        uint64_t count = offer.owned / offer.price;
        return text + (count > 0 ? "That means you can buy " + FormatThousands(Shown(count)) + " of them."
                                 : "You can not afford to buy this item.");
    }
    std::string text = "You are selling " + name + " for " + price + " gold each.\n";
    bool empty = offer.flagged;
    // One piece and none return early, so the line about selling them all appears only from two
    // pieces on.
    if (offer.owned == 1)
        return text + (empty ? "You are carrying 1 empty item of this type with you.\n"
                             : "You are carrying 1 piece of this item with you.\n");
    if (offer.owned == 0)
        return text + (empty ? "You are not carrying any empty items of this type."
                             : "You are not carrying this item with you.");
    text += "You are carrying " + std::to_string(offer.owned) +
            (empty ? " empty items of this type with you.\n" : " pieces of this item with you.\n");
    return text + "That means you will get " + FormatThousands(ShownProduct(offer.owned, offer.price)) +
           " gold if you sell them all.";
}

void TradeAmountDialog::Draw() {
    KGUI& gui = *window.GetGUI();
    GUIControl* dialog = gui.FindWindow(WindowId);
    if (!dialog)
        return;
    KGraphics& graphics = *window.GetGraphics();
    const uint32_t light = gui.root->lightColor;
    const uint32_t dark = gui.root->darkColor;
    const int x = dialog->x;
    const int y = dialog->y;
    DrawDialogPanel(window, *dialog, 10, 30, 85);
    graphics.DrawBevelBox(x + 20, y + 40, 59, 59, light, dark, DialogPanelFill);
    // The typed amount takes part in choosing the picture. At least 1 is passed, so an empty box,
    // a 0 or a negative number still shows a single piece.
    int sprite = Thing::GetSpriteIndex(offer.itemId, std::max(Amount(), 1), nullptr);
    if (Texture* picture = window.GetSpriteStore()->GetTexture(static_cast<unsigned>(sprite)))
        graphics.DrawSprite(picture, x + 33, y + 53, 32, 32);
    Color total = Color::FromValue(OverAvailable() ? OverColour : TextColour);
    graphics.DrawBevelBox(x + 88, y + 73, 341, 25, light, dark, DialogPanelFill);
    graphics.DrawText(TotalText(), x + 94, y + 77, &total, true, window.GetDefaultFont());
    graphics.DrawBevelBox(x + 20, y + 108, 409, 62, light, dark, DialogPanelFill);
    Color text = Color::FromValue(TextColour);
    graphics.DrawText(Explanation(), x + 25, y + 115, &text, true, window.GetDefaultFont());
    // The label follows the offer, and SetText is called only when the text differs rather than at
    // each draw.
    if (auto* maximum = dynamic_cast<GUIButton*>(dialog->FindById(MaximumId)); maximum && maximum->label != MaximumLabel())
        maximum->SetText(MaximumLabel());
}
