// P20bestiary: a game frame with the bestiary open on its bound of monsters, against the same
// frame with twenty. The grid draws only the cards near its visible band and composes their
// previews within the map's budget, so the two frames cost about the same.
//
// The store holds its bound of monsters, twenty of them named apart; the search box picks either
// all of them or the twenty. The run fails when the grid does not hold the cards asked for.
#include "app/Main.h"
#include "dialogs/library_social/BestiaryGrid.h"
#include "dialogs/library_social/BestiaryWindow.h"
#include "dialogs/library_social/BestiaryWindowHeader.h"
#include "engine/KWindow.h"
#include "gamescreen/GameScreen.h"
#include "gamescreen/GameScreenDialogs.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "stores/LibraryStore.h"

#include "BestTimeReporter.h"
#include "GameFrameWorld.h"
#include "Headless.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr size_t FewMonsters = 20;
// Looks of the demo world's rat and wolf.
constexpr int Looks[] = {13186, 13425};

Main* client = nullptr;

void FillBestiary(LibraryStore& library) {
    std::vector<MonsterInfo> monsters;
    for (size_t i = 0; i < LibraryStore::MaxMonsters; ++i) {
        MonsterInfo monster;
        monster.name = (i < FewMonsters ? "Few " : "Many ") + std::to_string(i);
        monster.category = i % 2 ? "Animals" : "Vermin";
        monster.look.look = Looks[i % 2];
        monster.health = static_cast<int32_t>(i);
        monster.killsToUnlock = 10;
        monster.killsToFamiliar = 100;
        monster.killsToMaster = 500;
        monster.kills = static_cast<int32_t>(i % 600);
        monsters.push_back(monster);
    }
    library.SetMonsters(monsters, false);
}

BestiaryWindow* Bestiary() {
    return dynamic_cast<BestiaryWindow*>(client->GetWindow()->GetGUI()->FindWindow(BestiaryWindow::WindowId));
}

void Measure(benchmark::State& state, const std::string& search, size_t cards) {
    BestiaryWindow* window = Bestiary();
    if (!window) {
        state.SkipWithError("the bestiary is not open");
        return;
    }
    window->GetHeader()->GetSearchBox()->SetText(search);
    client->UpdateAndDraw();
    if (window->GetGrid()->GetCards().size() != cards) {
        state.SkipWithError("the grid does not hold the cards asked for");
        return;
    }
    GameFrameWorld::MeasureGameFrame(state, *client);
}

void GameFrameWithBestiaryAtItsBound(benchmark::State& state) {
    Measure(state, "", LibraryStore::MaxMonsters);
}

void GameFrameWithBestiaryOfTwentyMonsters(benchmark::State& state) {
    Measure(state, "few", FewMonsters);
}

BENCHMARK(GameFrameWithBestiaryAtItsBound)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(GameFrameWorld::Repetitions);
BENCHMARK(GameFrameWithBestiaryOfTwentyMonsters)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(GameFrameWorld::Repetitions);

} // namespace

int main(int argc, char** argv) {
    BenchConfiguration configuration("talvrin-bench-bestiary", "fpslimit=0\n");
    Main app;
    GameScreen* screen = GameFrameWorld::EnterWorld(app);
    if (!screen)
        return 1;
    client = &app;
    FillBestiary(*screen->libraryStore);
    screen->dialogs->ToggleBestiary();
    GameFrameWorld::WarmUp(app);
    int result = RunBenchmarks(
        argc, argv,
        {{"P20bestiary", "GameFrameWithBestiaryAtItsBound", "GameFrameWithBestiaryOfTwentyMonsters"}},
        BestTimeReporter::Measure::CpuTime, Order::Interleaved);
    app.Shutdown();
    return result;
}
