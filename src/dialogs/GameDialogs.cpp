#include "dialogs/GameDialogs.h"

#include "dialogs/items_economy/ActionWindow.h"
#include "dialogs/items_economy/AllSpellsWindow.h"
#include "dialogs/items_economy/BrewingDialog.h"
#include "dialogs/items_economy/HouseBiddingDialog.h"
#include "dialogs/items_economy/MarketWindow.h"
#include "dialogs/items_economy/MoveItemsDialog.h"
#include "dialogs/items_economy/NobleCoinDialog.h"
#include "dialogs/items_economy/PremiumShopDialog.h"
#include "dialogs/items_economy/QuestDialog.h"
#include "dialogs/items_economy/RewardWindow.h"
#include "dialogs/items_economy/ShoplistWindow.h"
#include "dialogs/items_economy/SummonMonsterDialog.h"
#include "dialogs/items_economy/TutorialCompleteDialog.h"
#include "dialogs/items_economy/TutorialDialog.h"
#include "dialogs/library_social/Book.h"
#include "dialogs/library_social/ConfirmDialog.h"
#include "dialogs/library_social/GMWindow.h"
#include "dialogs/library_social/GuildWindow.h"
#include "dialogs/library_social/HouseWindow.h"
#include "dialogs/library_social/IgnoreListDialog.h"
#include "dialogs/library_social/MinimapDialog.h"
#include "dialogs/library_social/NoGuildDialog.h"
#include "dialogs/library_social/ReportDialog.h"
#include "dialogs/library_social/TalentsWindowPresenter.h"

namespace {

// Closes the dialog's window and deletes it; an absent one is skipped.
template <typename Dialog> void CloseAndDelete(std::unique_ptr<Dialog>& dialog) {
    if (!dialog)
        return;
    dialog->Close();
    dialog.reset();
}

} // namespace

GameDialogs::GameDialogs(const GameDialogParts& parts)
    : book(std::make_unique<Book>(parts.window, &parts.map)),
      shoplistWindow(std::make_unique<ShoplistWindow>()),
      actionWindow(std::make_unique<ActionWindow>(parts.hotkeys)),
      ignoreListDialog(std::make_unique<IgnoreListDialog>()), houseWindow(std::make_unique<HouseWindow>()),
      houseBiddingDialog(std::make_unique<HouseBiddingDialog>()),
      summonMonsterDialog(std::make_unique<SummonMonsterDialog>()),
      moveItemsDialog(std::make_unique<MoveItemsDialog>()), marketWindow(std::make_unique<MarketWindow>()),
      allSpellsWindow(std::make_unique<AllSpellsWindow>(parts.library)),
      minimapDialog(std::make_unique<MinimapDialog>(parts.minimap, parts.quests, parts.library)),
      guildWindow(std::make_unique<GuildWindow>()), noGuildDialog(std::make_unique<NoGuildDialog>()),
      tutorialCompleteDialog(std::make_unique<TutorialCompleteDialog>()),
      brewingDialog(std::make_unique<BrewingDialog>()), tutorialDialog(std::make_unique<TutorialDialog>()),
      rewardWindow(std::make_unique<RewardWindow>()),
      nobleCoinDialog(std::make_unique<NobleCoinDialog>(parts.window, parts.premiumShop)) {
    premiumShopDialog = std::make_unique<PremiumShopDialog>(parts.premiumShop, *nobleCoinDialog);
    talentsWindowPresenter =
        std::make_unique<TalentsWindowPresenter>(parts.gui, parts.protocol, parts.player, parts.library);
}

GameDialogs::~GameDialogs() {
    CloseAndDelete(questDialog);
    CloseAndDelete(nobleCoinDialog);
    rewardWindow.reset();
    CloseAndDelete(premiumShopDialog);
    talentsWindowPresenter.reset();
}

void GameDialogs::CloseBeforeGuiClear() {
    CloseAndDelete(moveItemsDialog);
    book.reset();
    CloseAndDelete(shoplistWindow);
    CloseAndDelete(actionWindow);
    CloseAndDelete(ignoreListDialog);
    CloseAndDelete(houseWindow);
    CloseAndDelete(houseBiddingDialog);
    CloseAndDelete(summonMonsterDialog);
    CloseAndDelete(marketWindow);
    CloseAndDelete(allSpellsWindow);
    CloseAndDelete(minimapDialog);
    CloseAndDelete(guildWindow);
    CloseAndDelete(noGuildDialog);
    CloseAndDelete(tutorialCompleteDialog);
    CloseAndDelete(brewingDialog);
    CloseAndDelete(reportDialog);
    CloseAndDelete(gmWindow);
    CloseAndDelete(tutorialDialog);
}

void GameDialogs::CloseConfirmation() {
    if (ConfirmDialog* confirm = ConfirmDialog::Instance())
        confirm->Close();
}

void GameDialogs::CloseBook() {
    if (book)
        book->Close();
}
