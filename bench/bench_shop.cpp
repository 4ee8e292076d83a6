// P20shop: a game frame with the NPC shop list open on its bound of offers, against the same frame
// with ten offers. The list draws only the rows in view, so the two frames cost about the same.
//
// Every offer is carried by the player, so the list holds its header, the carried offers, the
// second header and every offer again. The run fails when the list does not hold all its rows.
#include "app/Main.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/items_economy/ShoplistWindow.h"
#include "engine/KWindow.h"
#include "gamescreen/GameScreen.h"
#include "gui/GUISelect.h"
#include "gui/KGUI.h"
#include "protocol/WindowRecords.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"

#include "BestTimeReporter.h"
#include "GameFrameWorld.h"
#include "Headless.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Pictures of the demo graphics file that stand for the wares.
constexpr int Wares[] = {3100, 3104, 3105, 3111, 3113, 3114, 3115};
constexpr int FewOffers = 10;

Main* client = nullptr;

void AddItemTypes() {
    for (int id : Wares) {
        auto type = std::make_unique<ItemType>(static_cast<uint16_t>(id));
        type->name = "ware " + std::to_string(id);
        ItemTypes::GetInstance().Add(std::move(type), static_cast<uint16_t>(id));
    }
}

// The shop list as the server's message opens it, with that many offers of the NPC's wares.
int OpenShop(int count) {
    GameScreen& screen = *client->GetGameScreen();
    std::vector<ShopOffer> offers;
    for (int i = 0; i < count; ++i) {
        uint32_t price = static_cast<uint32_t>(10 + i);
        offers.push_back({static_cast<uint16_t>(Wares[i % std::size(Wares)]), price + i % 3, price, true, 1});
    }
    screen.dialogs->OpenShopList(offers);
    auto* list = dynamic_cast<GUISelect*>(client->GetWindow()->GetGUI()->FindControl(ShoplistWindow::ListId));
    return list ? list->GetRowCount() : 0;
}

void Measure(benchmark::State& state, int offers) {
    if (OpenShop(offers) != 2 * offers + 2) {
        state.SkipWithError("the shop list does not hold its rows");
        return;
    }
    GameFrameWorld::MeasureGameFrame(state, *client);
}

void GameFrameWithShopAtItsBound(benchmark::State& state) {
    Measure(state, MaxShopOffers);
}

void GameFrameWithShopOfTenOffers(benchmark::State& state) {
    Measure(state, FewOffers);
}

BENCHMARK(GameFrameWithShopAtItsBound)->Unit(benchmark::kMillisecond)->Repetitions(GameFrameWorld::Repetitions);
BENCHMARK(GameFrameWithShopOfTenOffers)->Unit(benchmark::kMillisecond)->Repetitions(GameFrameWorld::Repetitions);

} // namespace

int main(int argc, char** argv) {
    BenchConfiguration configuration("talvrin-bench-shop", "fpslimit=0\n");
    Main app;
    GameScreen* screen = GameFrameWorld::EnterWorld(app);
    if (!screen)
        return 1;
    AddItemTypes();
    client = &app;
    GameFrameWorld::WarmUp(app);
    int result = RunBenchmarks(argc, argv, {{"P20shop", "GameFrameWithShopAtItsBound", "GameFrameWithShopOfTenOffers"}},
                               BestTimeReporter::Measure::CpuTime, Order::Interleaved);
    app.Shutdown();
    return result;
}
