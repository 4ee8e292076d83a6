// The premium shop and the noble coin window: the rows of each store, what Buy confirms, sends
// or opens (and which links it never opens), the balance line, and the noble coin window's
// figures, amounts and what "Buy" sends.
#include "dialogs/items_economy/NobleCoinDialog.h"
#include "dialogs/items_economy/PremiumShopDialog.h"

#include "DrawnText.h"
#include "GuiTestWindow.h"
#include "gamescreen/GameScreen.h"
#include "gui/GUIButton.h"
#include "gui/GUISelect.h"
#include "gui/GUITextbox.h"
#include "stores/StoreRequests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Keeps the shop and coin requests as short strings in the order they were made, so a test
// compares the whole sequence at once. The two empty overrides record nothing, so a call to either
// leaves no trace in a test.
class Recorder : public StoreRequests {
public:
    void SendDataRequest(int, int) override {}
    void SendPremiumShopRequest() override { sent.push_back("shop"); }
    void SendLibraryOpcode75(int count) override { sent.push_back("coins " + std::to_string(count)); }
    void SendLibraryOpcode81(const std::string&, int, int, int, int) override {}

    std::vector<std::string> sent;
};

// The picture and the second text are derived from the other arguments, so a row can be checked
// without passing them: id 1 gives icon 101, and the name "Card" gives "about Card". The flag
// picks the store an offer is listed in, false for Premium Cards and true for Noble Coins.
PremiumShopOffer Offer(bool noble, uint8_t id, uint16_t price, const std::string& name, const std::string& link = "") {
    PremiumShopOffer offer;
    offer.currency = noble;
    offer.offerId = id;
    offer.picture = 100 + id;
    offer.price = price;
    offer.name = name;
    offer.secondText = "about " + name;
    offer.link = link;
    return offer;
}

class PremiumShopDialogTest : public testing::Test {
protected:
    void SetUp() override { test.UseFixedWidthFont(7); }

    // Each callback writes what it was asked to do to the one list, so the order between
    // confirming, buying and opening a page can be checked. The confirm callback does not run its
    // action but keeps it, which lets a test see that nothing is bought before the player agrees.
    // Links are judged by the game's own FindLink, not by a substitute.
    PremiumShopDialog::Requests Requests() {
        PremiumShopDialog::Requests requests;
        requests.buy = [this](uint32_t offer) { sent.push_back("buy " + std::to_string(offer)); };
        requests.openWebPage = [this](const std::string& address) { sent.push_back("open " + address); };
        requests.isGameLink = [](const std::string& text) { return GameScreen::FindLink(text); };
        requests.confirm = [this](const std::string& title, const std::string& text, std::function<void()> action) {
            sent.push_back("confirm " + title + ": " + text);
            pending = std::move(action);
        };
        return requests;
    }
    // The control is looked up anew on each call and dereferenced at once, so the shop window must
    // be open when this is used.
    GUISelect& List() { return *dynamic_cast<GUISelect*>(test.gui.FindControl(PremiumShopDialog::ListId)); }
    GUIButton& Button(int id) { return *dynamic_cast<GUIButton*>(test.gui.FindControl(id)); }
    GUITextbox& Amount() { return *dynamic_cast<GUITextbox*>(test.gui.FindControl(NobleCoinDialog::AmountId)); }
    // The engine is reset before drawing, so the list holds the texts of this one frame and not
    // those of earlier ones.
    std::vector<std::string> FrameTexts() {
        test.engine.Reset();
        test.gui.Draw();
        std::vector<std::string> texts;
        for (const DrawnText& drawn : DrawnTextsWithoutOutline(test.engine))
            texts.push_back(drawn.text);
        return texts;
    }
    // Compares whole texts, not parts of them: "Total:" is not found when the frame shows "Total:
    // 500 gold". The amount cases below rely on this to tell an empty total from a filled one.
    bool Drawn(const std::string& text) {
        std::vector<std::string> texts = FrameTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // The order of these members matters, as they are built from top to bottom and destroyed in
    // reverse. The store takes the recorder's address, both dialogs take the window and the store,
    // and the shop also takes the coin window, so each must come after what it uses.
    GuiTestWindow test{1000, 700};
    Recorder recorder;
    PremiumShopStore store{&recorder};
    std::vector<std::string> sent;
    std::function<void()> pending;
    NobleCoinDialog coins{test.window, store};
    PremiumShopDialog shop{test.window, store, coins, Requests()};
};

TEST_F(PremiumShopDialogTest, EachStoreListsItsOffersWithPricesAndTheBalance) {
    shop.OpenWindow(true);
    EXPECT_EQ(recorder.sent, std::vector<std::string>{"shop"}) << "each opening asks for the shop";
    // After the offers come the Premium Cards, the Noble Coins, the gold and the price of one coin
    // in gold. The window is already open, so the list has to follow the store's change. Offers 1
    // and 3 belong to the store shown, which makes two rows.
    store.Set({Offer(false, 1, 30, "Premium Month"), Offer(true, 2, 5, "Ferryman Cape"), Offer(false, 3, 1, "Card"),
               Offer(true, 4, 0, "Free Hat")},
              7, 1, 5000, 250);
    ASSERT_EQ(List().GetRowCount(), 2);
    EXPECT_EQ(List().fillColor, 0x1e000000u) << "its own fill, not the theme's that attaching handed down";
    EXPECT_EQ(List().GetItem(0)->text, "Premium Month");
    EXPECT_EQ(List().GetItem(0)->rightText, "30 Premium Cards");
    EXPECT_EQ(List().GetItem(0)->detail, "about Premium Month");
    EXPECT_EQ(List().GetItem(0)->icon, 101);
    // A price of 1 takes the singular, where the 30 above takes the plural.
    EXPECT_EQ(List().GetItem(1)->rightText, "1 Premium Card");
    EXPECT_EQ(Button(PremiumShopDialog::MoreId).label, "Buy Cards");
    EXPECT_TRUE(Drawn("You have 7 Premium Cards with you."));

    // Changing the store refills the same list and relabels the button without another opening and
    // without new data from the store.
    shop.SelectStore(PremiumShopDialog::NobleStore);
    ASSERT_EQ(List().GetRowCount(), 2);
    EXPECT_EQ(List().GetItem(0)->rightText, "5 Noble Coins");
    EXPECT_EQ(List().GetItem(1)->rightText, "") << "a free offer shows no price";
    EXPECT_EQ(Button(PremiumShopDialog::MoreId).label, "Exchange Coins");
    EXPECT_TRUE(Drawn("You have 1 Noble Coins with you."));
}

TEST_F(PremiumShopDialogTest, BuyOpensTheGamesOwnLinksAndConfirmsEveryOtherOffer) {
    store.Set({Offer(true, 2, 5, "Ferryman Cape"), Offer(true, 6, 1, "Site", "https://www.talvrinonline.com/offer"),
               Offer(true, 7, 1, "Bare", "shop.talvrin.com/cape"), Offer(true, 8, 1, "Plain", "http://talvrin.com"),
               Offer(true, 9, 1, "Host", "wiki.talvrinonline.com"),
               Offer(true, 10, 3, "Shell", "https://www.talvrinonline.com/a b"),
               Offer(true, 11, 3, "Quote", "www.talvrinonline.com/\"x"),
               Offer(true, 12, 3, "Script", "javascript:alert(1)"), Offer(true, 13, 3, "File", "file:///etc/passwd"),
               Offer(true, 14, 3, "Elsewhere", "https://evil.example/")},
              0, 9, 0, 0);
    // Opened with false, the window shows the noble offers here, so rows 0 to 9 are the ten offers
    // in the order they were set.
    shop.OpenWindow(false);
    List().SetSelected(0);
    ASSERT_TRUE(test.Click(PremiumShopDialog::BuyId));
    ASSERT_TRUE(pending);
    // Running the kept action is what sends "buy 2". The actions of the later confirmations are
    // never run, so no other purchase may appear in the list.
    pending();
    for (int row = 1; row <= 9; ++row) {
        List().SetSelected(row);
        ASSERT_TRUE(test.Click(PremiumShopDialog::BuyId));
    }
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "confirm Buy Offer: Ready to buy\nFerryman Cape\nfor 5 Noble Coins?",
                        "buy 2",
                        "open https://www.talvrinonline.com/offer",
                        "open https://shop.talvrin.com/cape",
                        "open http://talvrin.com",
                        "open https://wiki.talvrinonline.com",
                        "confirm Buy Offer: Ready to buy\nScript\nfor 3 Noble Coins?",
                        "confirm Buy Offer: Ready to buy\nFile\nfor 3 Noble Coins?",
                        "confirm Buy Offer: Ready to buy\nElsewhere\nfor 3 Noble Coins?",
                    }))
        << "a link of the game's sites that is not a plain address opens nothing and buys nothing";
    EXPECT_EQ(shop.GetPendingOffer(), 14u) << "the last Buy replaces the pending offer";
    // Ten offers fill rows 0 to 9, so 10 is the first row without one. It is written straight to
    // the field instead of going through SetSelected.
    List().selected = 10;
    sent.clear();
    ASSERT_TRUE(test.Click(PremiumShopDialog::BuyId));
    EXPECT_TRUE(sent.empty()) << "a row beyond the offers";
}

TEST_F(PremiumShopDialogTest, TheMoreButtonOpensTheAccountShopOrTheNobleCoinWindow) {
    shop.OpenWindow(true);
    shop.GetMore();
    EXPECT_EQ(sent, std::vector<std::string>{"open https://account.talvrinonline.com/shop"});
    shop.SelectStore(PremiumShopDialog::NobleStore);
    // The same call now opens the coin window, because the choice between web page and window
    // depends on the store selected at that moment.
    shop.GetMore();
    EXPECT_TRUE(coins.IsOpen());
    shop.Close();
    test.gui.Draw();
    EXPECT_FALSE(shop.IsOpen());
    shop.OpenWindow(false);
    EXPECT_EQ(shop.GetStore(), PremiumShopDialog::NobleStore);
}

TEST_F(PremiumShopDialogTest, TheNobleCoinWindowShowsWhatGoldBuysAndBuysValidAmounts) {
    // With 500 gold and a price of 250 the window offers 500 / 250 = 2 coins. The total of 250
    // gold on opening shows that the amount starts at 1.
    store.Set({}, 0, 0, 500, 250);
    coins.OpenWindow();
    EXPECT_EQ(recorder.sent, std::vector<std::string>{"shop"});
    std::vector<std::string> texts = FrameTexts();
    for (const char* expected : {"The market price is 250 gold.", "You have enough to buy 2 coins.", "Total: 250 gold"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;

    // One typed text, the number ReadAmount must make of it, the complete total line drawn for it,
    // and whether Buy is enabled afterwards.
    struct Case {
        const char* typed;
        int64_t amount;
        const char* total;
        bool buyEnabled;
    };
    // The cases depend on their order, since they run on one window and an amount that is not
    // valid leaves Buy as the case before left it: 10001 stays disabled after 3, and those after 2
    // stay enabled. Three coins cost 3 * 250 = 750, more than the 500 gold held. "1234567" reads
    // as 12345, as only its first five characters are kept.
    const Case cases[] = {
        {"3", 3, "Total: 750 gold (insufficient funds)", false},
        {"10001", 10001, "Total:", false},
        {"2", 2, "Total: 500 gold", true},
        {"1234567", 12345, "Total:", true},
        {"1a", NobleCoinDialog::InvalidAmount, "Total:", true},
        {"-1", NobleCoinDialog::InvalidAmount, "Total:", true},
        {"", 0, "Total:", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Amount().SetText(c.typed);
        EXPECT_EQ(coins.ReadAmount(), c.amount);
        EXPECT_TRUE(Drawn(c.total));
        EXPECT_EQ(!Button(NobleCoinDialog::BuyId).HasFlag(GUIControlFlag::Disabled), c.buyEnabled)
            << "an invalid amount leaves Buy as it was";
        // Buy is clicked in every case, including the disabled and invalid ones. The list checked
        // after the loop then proves that 2 was the only amount sent.
        test.Click(NobleCoinDialog::BuyId);
        test.gui.Draw();
        if (c.amount == 2) {
            EXPECT_FALSE(coins.IsOpen()) << "a purchase closes the window";
            // The purchase closed the window, so it is opened again for the remaining cases. That
            // opening accounts for the second "shop" in the list below.
            coins.OpenWindow();
        }
    }
    EXPECT_EQ(recorder.sent, (std::vector<std::string>{"shop", "coins 2", "shop"}));

    store.Set({}, 0, 0, 250, 250);
    EXPECT_TRUE(Drawn("You have enough to buy 1 coin."));
    // A price of 0 gives no number of coins that the gold could buy, so the line about it must be
    // absent instead of showing a figure.
    store.Set({}, 0, 0, 250, 0);
    texts = FrameTexts();
    // Searching backwards from position 0 can match only at the start of the text, so this counts
    // the lines that begin with these words, whatever number follows.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& text) { return text.rfind("You have enough", 0) == 0; }),
              0);
}

} // namespace
