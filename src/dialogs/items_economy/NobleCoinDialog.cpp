/*
 * Takes a typed number of coins, works out its cost against the store's price and gold, and sends
 * it to the store as a purchase. ReadAmount is the one parser of the amount box: Draw uses it for
 * the total and the state of "Buy", and Buy uses it again before sending. Price and gold are read
 * from the store at each draw, so an answer to the request made on opening appears without further
 * steps here.
 */
#include "dialogs/items_economy/NobleCoinDialog.h"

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
#include "stores/PremiumShopStore.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr int Width = 360;
constexpr int Height = 224;
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 24;
constexpr int Gap = 12;
constexpr int CoinSprite = 8907;
constexpr int CoinSize = 32;
constexpr uint32_t TextColour = 0xffc0c0c0;

} // namespace

NobleCoinDialog::NobleCoinDialog(KWindow& window, PremiumShopStore& store)
    : window(window), gui(*window.GetGUI()), store(store) {}

// Close only asks for a later removal, so the dialog's hooks may run after this object is gone;
// the flag, lowered first, makes them return.
NobleCoinDialog::~NobleCoinDialog() {
    *alive = false;
    Close();
}

bool NobleCoinDialog::IsOpen() const {
    return gui.FindWindow(WindowId) != nullptr;
}

void NobleCoinDialog::OpenWindow() {
    GUIControl* dialog = gui.FindStayingWindow(WindowId);
    if (!dialog) {
        auto* built = new GUIDialog;
        built->id = WindowId;
        built->SetRect(window.GetWidth() / 2 - Width / 2, window.GetHeight() / 2 - Height / 2, Width, Height);
        built->SetTitle("Buy Noble Coins");
        gui.AddControl(built, true);
        built->onAfterDraw = [this, built, lives = alive] {
            if (*lives)
                Draw(*built);
        };
        AddDialogTextbox(*built, AmountId, 32, 96, 296, 24)->SetText("1");
        // 224 - 12 - 24 puts the buttons at 188, and the line above them at 172.
        int buttonsTop = Height - Gap - ButtonHeight;
        AddDialogLine(*built, 16, buttonsTop - 16, Width - 32);
        // (360 - 12 - 240) / 2 gives 54; "Cancel" then starts at 186 and ends at 306, leaving 54
        // on the right as well.
        int left = (Width - Gap - 2 * ButtonWidth) / 2;
        AddDialogButton(*built, "Buy", BuyId, left, buttonsTop, ButtonWidth, ButtonHeight)->onClick =
            [this, lives = alive](int, int) {
                if (*lives)
                    Buy();
            };
        AddDialogButton(*built, "Cancel", CancelId, left + ButtonWidth + Gap, buttonsTop, ButtonWidth, ButtonHeight)
            ->onClick = [this, lives = alive](int, int) {
            if (*lives)
                Close();
        };
        store.RequestShop();
        dialog = built;
    }
    // Reached for a window already open too, so opening it again brings the keyboard back to the
    // amount box.
    gui.focus = dialog->FindById(AmountId);
    gui.defaultButtonId = BuyId;
}

void NobleCoinDialog::Close() {
    if (!IsOpen())
        return;
    gui.ReleaseDefaultButton(BuyId);
    gui.RemoveLater(WindowId);
}

int64_t NobleCoinDialog::ReadAmount() const {
    auto* box = dynamic_cast<GUITextbox*>(gui.FindIn(WindowId, AmountId));
    if (!box)
        return InvalidAmount;
    std::string text = box->GetText();
    int64_t amount = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return InvalidAmount;
        // Past the largest valid amount more digits change nothing: it stays too large.
        if (amount <= MaxAmount)
            amount = amount * 10 + (c - '0');
    }
    // With 123456 the value stops at 12345, the first one above MaxAmount, so no length of text
    // can overflow it. Later characters are still checked, and a letter among them gives
    // InvalidAmount.
    return amount;
}

// An amount outside the range leaves the window open with its text, ready to be corrected. The
// amount is read before Close, and the range makes the cast to int exact.
void NobleCoinDialog::Buy() {
    int64_t amount = ReadAmount();
    if (amount < 1 || amount > MaxAmount)
        return;
    store.BuyNobleCoins(static_cast<int>(amount));
    Close();
}

void NobleCoinDialog::Draw(GUIDialog& dialog) {
    KGraphics& graphics = *window.GetGraphics();
    // The height comes to 224 - 72 - 24 = 128, so the panel ends at 160, 12 above the line.
    graphics.DrawBevelBox(dialog.x + 16, dialog.y + 32, dialog.width - 32, dialog.height - 6 * Gap - ButtonHeight,
                          gui.root->lightColor, gui.root->darkColor, DialogPanelFill);
    graphics.DrawBevelBox(dialog.x + 32, dialog.y + 48, 40, 40, gui.root->lightColor, gui.root->darkColor, 0);
    if (Texture* coin = window.GetSpriteStore()->GetTexture(CoinSprite))
        graphics.DrawSprite(coin, dialog.x + 36, dialog.y + 52, CoinSize, CoinSize);
    Color colour = Color::FromValue(TextColour);
    auto text = [&](const std::string& line, int x, int y) {
        graphics.DrawText(line, dialog.x + x, dialog.y + y, &colour, true, window.GetDefaultFont());
    };
    uint32_t price = store.GetNobleCoinPrice();
    uint64_t gold = store.GetGold();
    text("The market price is " + FormatThousands(price) + " gold.", 80, 52);
    // A price of 0 would divide by zero, so the line is left out. With 250 gold at a price of 100
    // it says 2 coins.
    if (price > 0) {
        uint64_t coins = gold / price;
        text("You have enough to buy " + FormatGrouped(static_cast<int64_t>(std::min<uint64_t>(coins, INT64_MAX)), ' ') +
                 " coin" + (coins == 1 ? "." : "s."),
             80, 68);
    }
    std::string total = "Total: ";
    int64_t amount = ReadAmount();
    // Only an amount "Buy" would send has a total; any other leaves "Buy" as it was.
    if (amount >= 1 && amount <= MaxAmount) {
        // Multiplied in 64 bits: 10,000 coins at the highest 32-bit price still fit easily.
        uint64_t cost = static_cast<uint64_t>(amount) * price;
        total += FormatThousands(static_cast<int64_t>(cost)) + " gold";
        bool affordable = cost <= gold;
        if (!affordable)
            total += " (insufficient funds)";
        if (GUIControl* buy = dialog.FindById(BuyId))
            buy->SetFlag(GUIControlFlag::Disabled, !affordable);
    }
    GUIControl* box = dialog.FindById(AmountId);
    // The total sits 8 below the box: 96 + 24 + 8 = 128, the same place as the fallback.
    text(total, 32, box ? box->y - dialog.y + box->height + 8 : 128);
}
