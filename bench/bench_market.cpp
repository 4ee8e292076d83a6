// P20market: a game frame with the market open on its bound of offers, all shown under "All Items",
// against the same frame with ten offers. The table draws only the rows in view, so the two frames
// cost about the same.
//
// P21: one letter typed into the search box of "Create Buy Offer" with the catalogue at its bound,
// the list filled again as the next frame fills it, against a bare case-insensitive filter of the
// same names. The box starts empty each time, outside the measure.
//
// The run fails when the table or the list does not hold every row it should.
#include "app/Main.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/items_economy/MarketWindow.h"
#include "engine/KWindow.h"
#include "gamescreen/GameScreen.h"
#include "gui/GUISelect.h"
#include "gui/GUITable.h"
#include "gui/GUITableRow.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "gui/StringFunctions.h"
#include "protocol/EconomyRecords.h"

#include "BestTimeReporter.h"
#include "GameFrameWorld.h"
#include "Headless.h"

#include <benchmark/benchmark.h>

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

// Pictures of the demo graphics file that stand for the wares.
constexpr uint16_t Wares[] = {3100, 3104, 3105, 3111, 3113, 3114, 3115};
constexpr int FewOffers = 10;
constexpr char TypedLetter = 'e';

Main* client = nullptr;

MarketWindow& Market() {
    return *static_cast<GameDialogs&>(*client->GetGameScreen()->dialogs).marketWindow;
}

KGUI& Gui() {
    return *client->GetWindow()->GetGUI();
}

// The market as the server's new page opens it, with that many offers, then "All Items" chosen;
// the rows its table shows.
int OpenMarket(int count) {
    MarketItemsPage page;
    page.newPage = true;
    page.bankBalance = 1'000'000;
    for (int i = 0; i < count; ++i) {
        MarketItemRow& row = page.rows.emplace_back();
        row.offerId = static_cast<uint32_t>(i + 1);
        row.value = 1 + i % 15;
        row.sell = true;
        row.price = 1.5f + static_cast<float>(i);
        row.text = "Seller " + std::to_string(i % 37);
        row.itemId = Wares[i % std::size(Wares)];
        row.count = static_cast<uint32_t>(1 + i % 20);
    }
    client->GetGameScreen()->dialogs->ShowMarketItems(page);
    Market().ChooseCategory(MarketWindow::AllItems);
    auto* table = dynamic_cast<GUITable*>(Gui().FindControl(MarketWindow::TableId));
    if (!table)
        return 0;
    return static_cast<int>(std::count_if(table->rows.begin(), table->rows.end(),
                                          [](const GUITableRow* row) { return row->visible; }));
}

void MeasureFrame(benchmark::State& state, int offers) {
    if (OpenMarket(offers) != offers) {
        state.SkipWithError("the market table does not show its offers");
        return;
    }
    GameFrameWorld::MeasureGameFrame(state, *client);
}

void GameFrameWithMarketAtItsBound(benchmark::State& state) {
    MeasureFrame(state, static_cast<int>(MarketWindow::MaxOffers));
}

void GameFrameWithMarketOfTenOffers(benchmark::State& state) {
    MeasureFrame(state, FewOffers);
}

// Names of two words, every one different, as a real catalogue's are.
std::vector<std::string> CatalogueNames() {
    const char* kinds[] = {"iron", "golden", "ancient", "shiny", "broken", "royal", "cursed", "silver"};
    const char* things[] = {"sword", "shield", "ring", "amulet", "helmet", "boots", "axe", "bow"};
    std::vector<std::string> names;
    for (size_t i = 0; i < MarketWindow::MaxCatalogue; ++i)
        names.push_back(std::string(kinds[i % std::size(kinds)]) + " " + things[i / std::size(kinds) % std::size(things)] +
                        " No. " + std::to_string(i));
    return names;
}

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = CatalogueNames();
    return names;
}

size_t MatchingNames() {
    std::string letter(1, TypedLetter);
    return static_cast<size_t>(std::count_if(Names().begin(), Names().end(), [&](const std::string& name) {
        return ToLower(name).find(letter) != std::string::npos;
    }));
}

// "Create Buy Offer" open with the catalogue at its bound and its search box holding the keyboard.
GUITextbox* OpenCreateBuyOffer() {
    MarketWindow& market = Market();
    if (market.GetCatalogue().size() < MarketWindow::MaxCatalogue) {
        std::vector<MarketItemChoice> choices;
        for (size_t i = 0; i < Names().size(); ++i)
            choices.push_back({Wares[i % std::size(Wares)], Names()[i]});
        client->GetGameScreen()->dialogs->AddMarketItemChoices(choices);
    }
    market.OpenCreateBuyOffer();
    auto* box = dynamic_cast<GUITextbox*>(Gui().FindControl(MarketWindow::BuySearchId));
    Gui().focus = box;
    return box;
}

void TypingIntoTheCatalogueSearch(benchmark::State& state) {
    GUITextbox* box = OpenCreateBuyOffer();
    auto* list = dynamic_cast<GUISelect*>(Gui().FindControl(MarketWindow::BuyListId));
    if (!box || !list) {
        state.SkipWithError("Create Buy Offer did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        box->SetText("");
        Market().FillCatalogueList();
        state.ResumeTiming();
        // A typed letter comes as text, with no key.
        Gui().OnKeyDown(0, TypedLetter, false, false);
        Market().FillCatalogueList();
    }
    // The heading row and every name with the letter.
    if (static_cast<size_t>(list->GetRowCount()) != MatchingNames() + 1)
        state.SkipWithError("the catalogue list does not hold the matching names");
    Market().CloseCreateBuyOffer();
}

void BareCaseInsensitiveFilter(benchmark::State& state) {
    const std::vector<std::string>& names = Names();
    std::string letter(1, TypedLetter);
    std::vector<const std::string*> matching;
    for (auto _ : state) {
        matching.clear();
        for (const std::string& name : names)
            if (ToLower(name).find(letter) != std::string::npos)
                matching.push_back(&name);
        benchmark::DoNotOptimize(matching.data());
    }
}

BENCHMARK(GameFrameWithMarketAtItsBound)->Unit(benchmark::kMillisecond)->Repetitions(GameFrameWorld::Repetitions);
BENCHMARK(GameFrameWithMarketOfTenOffers)->Unit(benchmark::kMillisecond)->Repetitions(GameFrameWorld::Repetitions);
BENCHMARK(TypingIntoTheCatalogueSearch)->Unit(benchmark::kMicrosecond)->Repetitions(GameFrameWorld::Repetitions);
BENCHMARK(BareCaseInsensitiveFilter)->Unit(benchmark::kMicrosecond)->Repetitions(GameFrameWorld::Repetitions);

} // namespace

int main(int argc, char** argv) {
    BenchConfiguration configuration("talvrin-bench-market", "fpslimit=0\n");
    Main app;
    GameScreen* screen = GameFrameWorld::EnterWorld(app);
    if (!screen)
        return 1;
    client = &app;
    GameFrameWorld::WarmUp(app);
    int result = RunBenchmarks(argc, argv,
                               {{"P20market", "GameFrameWithMarketAtItsBound", "GameFrameWithMarketOfTenOffers"},
                                {"P21", "TypingIntoTheCatalogueSearch", "BareCaseInsensitiveFilter"}},
                               BestTimeReporter::Measure::CpuTime, Order::Interleaved);
    app.Shutdown();
    return result;
}
