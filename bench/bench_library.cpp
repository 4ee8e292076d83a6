// P20library: a game frame with the item library open on its bound of items (every item type id
// the registry holds is a library item), against the same frame with ten items. The list draws
// only the rows in view and filters again only when the search text changes, so the two frames
// cost about the same.
//
// The item types the world uses keep their ids; every other id becomes a library item. The run
// fails when the list does not hold all of them.
#include "app/Main.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/items_economy/ItemLibraryWindow.h"
#include "engine/KWindow.h"
#include "gamescreen/GameScreen.h"
#include "gui/GUISelect.h"
#include "gui/KGUI.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"

#include "BestTimeReporter.h"
#include "GameFrameWorld.h"
#include "Headless.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t LibraryFlag = 0x200;
constexpr uint8_t LibraryKind = 6;
constexpr int FewItems = 10;

Main* client = nullptr;
// The ids this run made library items, in ascending order.
std::vector<unsigned> libraryIds;

void FindFreeIds() {
    for (unsigned id = 1; id < ItemTypes::Count; ++id)
        if (!ItemTypes::GetInstance().Get(id))
            libraryIds.push_back(id);
}

// The first count free ids hold library items, the others none.
void FillLibrary(int count) {
    for (size_t i = 0; i < libraryIds.size(); ++i) {
        unsigned id = libraryIds[i];
        if (static_cast<int>(i) >= count) {
            ItemTypes::GetInstance().Add(nullptr, id);
            continue;
        }
        auto type = std::make_unique<ItemType>(static_cast<uint16_t>(id));
        type->name = "item " + std::to_string(id);
        type->flags = LibraryFlag;
        type->kind = LibraryKind;
        type->AddAttribute("Type", "Loot");
        ItemTypes::GetInstance().Add(std::move(type), id);
    }
}

// The item library opened afresh on "Everything" with that many of this run's items; its rows.
int OpenLibrary(int count) {
    auto& dialogs = static_cast<GameDialogs&>(*client->GetGameScreen()->dialogs);
    if (dialogs.FindItemLibraryWindow())
        dialogs.ToggleItemLibrary();
    FillLibrary(count);
    dialogs.ToggleItemLibrary();
    ItemLibraryWindow* library = dialogs.FindItemLibraryWindow();
    return library ? library->GetItems().GetRowCount() : 0;
}

void Measure(benchmark::State& state, int items) {
    if (OpenLibrary(items) < items) {
        state.SkipWithError("the item library does not hold its rows");
        return;
    }
    GameFrameWorld::MeasureGameFrame(state, *client);
}

void GameFrameWithItemLibraryAtItsBound(benchmark::State& state) {
    Measure(state, static_cast<int>(libraryIds.size()));
}

void GameFrameWithItemLibraryOfTenItems(benchmark::State& state) {
    Measure(state, FewItems);
}

BENCHMARK(GameFrameWithItemLibraryAtItsBound)->Unit(benchmark::kMillisecond)->Repetitions(GameFrameWorld::Repetitions);
BENCHMARK(GameFrameWithItemLibraryOfTenItems)->Unit(benchmark::kMillisecond)->Repetitions(GameFrameWorld::Repetitions);

} // namespace

int main(int argc, char** argv) {
    BenchConfiguration configuration("talvrin-bench-library", "fpslimit=0\n");
    Main app;
    GameScreen* screen = GameFrameWorld::EnterWorld(app);
    if (!screen)
        return 1;
    client = &app;
    FindFreeIds();
    GameFrameWorld::WarmUp(app);
    int result = RunBenchmarks(argc, argv,
                               {{"P20library", "GameFrameWithItemLibraryAtItsBound", "GameFrameWithItemLibraryOfTenItems"}},
                               BestTimeReporter::Measure::CpuTime, Order::Interleaved);
    app.Shutdown();
    return result;
}
