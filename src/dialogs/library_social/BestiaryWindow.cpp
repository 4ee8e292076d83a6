/*
 * Runs the bestiary dialog, which switches between a grid of monsters and the page of one. The
 * optional shownMonster is the only switch: OpenMonster sets it, Back clears it, and Draw hides
 * one side or the other by it on each frame. New data arrives through the store's change signal,
 * and a changed search or order through the header; both end in Update, which queries the store
 * again and refreshes the open page.
 */
#include "dialogs/library_social/BestiaryWindow.h"

#include "dialogs/library_social/BestiaryGrid.h"
#include "dialogs/library_social/BestiaryWindowHeader.h"
#include "dialogs/library_social/PlaceOnPage.h"
#include "engine/KWindow.h"
#include "gui/GUIText.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "gui/NinePatch.h"
#include "panels/DialogControls.h"
#include "stores/ChangeSignal.h"
#include "stores/LibraryStore.h"
#include "stores/PremiumShopStore.h"

namespace {

constexpr int HeaderLeft = 8;
constexpr int HeaderTop = 24;
constexpr int BodyLeft = 24;
constexpr int BodyTop = 84;
constexpr int GridWidthLess = 48;
constexpr int GridHeightLess = 108;
constexpr float DragRight = 1000;
constexpr float DragBottom = 90;

} // namespace

BestiaryWindow::BestiaryWindow(LibraryStore& library, PremiumShopStore& premiumShop, Options& options,
                               Hooks hooks)
    : library(library), premiumShop(premiumShop), hooks(std::move(hooks)) {
    id = WindowId;
    SetRect(0, 0, Width, Height);
    dragArea = GUIDragArea{0, 0, DragRight, DragBottom};
    // The hooks parameter has been moved from by now, so the body reads the member through this.
    std::function<int64_t()> unixSeconds = this->hooks.page.unixSeconds;
    header = PlaceOnPage(*this, new BestiaryWindowHeader, HeaderLeft, HeaderTop);
    header->SetBackButtonClickListener([this] { Back(); });
    header->SetMapButtonClickListener([this] {
        if (shownMonster && this->hooks.showInMap)
            this->hooks.showInMap(shownMonster->name);
    });
    header->onChange = [this] { Update(this->library); };
    details = PlaceOnPage(*this, new BestiaryDetails(library, options, this->hooks.page), BodyLeft, BodyTop);
    grid = new BestiaryGrid(unixSeconds);
    grid->SetSize(Width - GridWidthLess, Height - GridHeightLess);
    PlaceOnPage(*this, grid, BodyLeft, BodyTop);
    grid->SetMonsters(library.GetMonsters());
    grid->onCardClick = [this](const MonsterInfo& monster) { OpenMonster(monster); };
    // Connected before the request below, so that its answer finds the listener in place.
    libraryConnection = library.changed.Connect([this] { Update(this->library); });
    library.RequestBestiary();
    lastRequest = this->hooks.page.clock();
    header->SetCoinBalance(static_cast<int>(premiumShop.GetNobleCoins()));
    shopConnection = premiumShop.changed.Connect(
        [this] { header->SetCoinBalance(static_cast<int>(this->premiumShop.GetNobleCoins())); });
    premiumShop.RequestShop();
    Update(library);
    details->SetFlag(GUIControlFlag::Hidden, true);
}

BestiaryWindow::~BestiaryWindow() {
    // Both listeners hold this and use the header or the grid, so they are dropped before the rest
    // of the window goes.
    shopConnection.reset();
    libraryConnection.reset();
}

void BestiaryWindow::Update(LibraryStore& store) {
    std::string search = header->GetSearchText();
    grid->SetMonsters(store.QueryMonsters(search, header->GetSortKey(), header->IsAscending(),
                                          static_cast<uint64_t>(hooks.page.unixSeconds())));
    grid->SetCategories(store.GetMonsterCategories());
    const RotatingBoost& boost = store.GetRotatingBoost();
    grid->SetRotatingBoost(boost.category, boost.text, boost.endTime);
    if (!shownMonster)
        return;
    // Looked up in the whole store, not in the query's result, so a search that filters the
    // monster out still refreshes its page. If the store no longer has it, the last copy stays on
    // show.
    if (const MonsterInfo* listed = store.FindByName(shownMonster->name)) {
        shownMonster = *listed;
        details->SetMonster(*shownMonster);
    }
}

void BestiaryWindow::OpenMonster(const MonsterInfo& monster) {
    // A copy, so the page does not depend on the store's list, which may change while the page is
    // open. The view itself switches at the next Draw.
    shownMonster = monster;
    details->SetMonster(monster);
    header->SetMonsterTitle(monster.name);
}

// Steps back one level: from a page to the grid, from the grid out of the dialog. Closing comes
// last, and nothing of this object is used after it.
void BestiaryWindow::Back() {
    if (shownMonster) {
        shownMonster.reset();
        return;
    }
    if (KGUI* gui = window ? window->GetGUI() : nullptr)
        CloseDialogToChat(*gui, WindowId);
}

void BestiaryWindow::Draw() {
    uint32_t now = hooks.page.clock();
    // Unsigned subtraction stays right when the clock wraps: from 0xffffff00 to 0x100 is 0x200, or
    // 512 ms.
    if (now - lastRequest >= RequestIntervalMs) {
        library.RequestBestiary();
        lastRequest = now;
    }
    bool onPage = shownMonster.has_value();
    header->ShowMonsterControls(onPage);
    KGUI* gui = window ? window->GetGUI() : nullptr;
    // A hidden search box would otherwise keep the keyboard while the page is open.
    if (onPage && gui && gui->focus == header->GetSearchBox() && hooks.focusChat)
        hooks.focusChat();
    grid->SetFlag(GUIControlFlag::Hidden, onPage);
    details->SetFlag(GUIControlFlag::Hidden, !onPage);
    // Made at the first draw that has a window, then kept; it has to be set before the base class
    // draws.
    if (!GetBackgroundImage() && window)
        SetBackgroundImage(new NinePatch(window, BackgroundSprite, BackgroundBorder));
    GUIDialog::Draw();
}
