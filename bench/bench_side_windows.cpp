// P15: the full game frame of P8 with the side windows of items and the world open and filled
// (the inventory with the equipment worn in every slot, the fishing and pet windows with their
// slots and the pet, the abilities window's figures, the battle list of the frame's creatures,
// the house window of the player's square, three open containers), against making the same SDL
// calls straight on the same renderer. The minimap, actions and people windows keep their title
// bars, so that both columns hold the rest open on the dummy driver's 1024 by 768 screen.
//
// The run fails when one of these windows is hidden or minimised after the warm-up, or when the
// replay differs from the frame (see GameFrameWorld.h).
#include "app/Main.h"
#include "gamescreen/GameScreen.h"
#include "gui/GUIDialog.h"
#include "panels/Actions.h"
#include "panels/BattleWindow.h"
#include "panels/CStatus.h"
#include "panels/Container.h"
#include "panels/FishingWindow.h"
#include "panels/Friends.h"
#include "panels/HouseSideWindow.h"
#include "panels/Inventory.h"
#include "panels/Minimap.h"
#include "panels/PetSideWindow.h"
#include "panels/SideWindow.h"
#include "stores/EquipmentStore.h"
#include "stores/PlayerStore.h"
#include "world/Map.h"
#include "world/Thing.h"
#include "world/Tile.h"

#include "BestTimeReporter.h"
#include "GameFrameWorld.h"
#include "Headless.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

// Items of the frame's world that the demo graphics file draws: a torch and a tree.
constexpr uint16_t Torch = 3113, Tree = 3104;
constexpr int PetLook = 13425;
constexpr int Containers = 3;
constexpr int ContainerItems = 8;

Main* client = nullptr;

Thing Item(uint16_t id, int count) {
    Thing item;
    item.SetId(id);
    item.SetCount(count);
    return item;
}

// The side windows the benchmark opens: inventory, fishing, pet, battle list, abilities, house
// and the containers.
std::vector<SideWindow*> OpenWindows(const GameScreen& screen) {
    std::vector<SideWindow*> open{screen.inventory,     screen.fishingWindow, screen.petSideWindow,
                                  screen.battleWindow,  screen.status,        screen.houseSideWindow};
    for (int index = 0; index < Containers; ++index)
        open.push_back(screen.GetContainer(index));
    return open;
}

void FillSideWindows(GameScreen& screen) {
    for (int slot = 0; slot < EquipmentStore::Slots; ++slot)
        screen.equipmentStore->SetSlot(slot, Item(slot % 2 ? Torch : Tree, slot + 1));
    PetRecord pet;
    pet.kind = PetLook;
    pet.name = "Fang";
    pet.level = 12;
    pet.progress = 40;
    pet.picksUpLoot = true;
    screen.playerStore->SetPet(pet);
    screen.playerStore->SetLevel(40);
    screen.playerStore->SetHealth(80);
    screen.playerStore->SetMana(30);
    screen.playerStore->SetExperience(123456);
    screen.map->GetTile(GameFrameWorld::Player)->SetFlags(TileFlag::House);
    for (int index = 0; index < Containers; ++index) {
        auto container = std::make_unique<Container>(index);
        container->SetNameAndLabel("Bag", "");
        container->usedSlots = ContainerItems;
        for (int slot = 0; slot < ContainerItems; ++slot) {
            container->SlotAt(slot)->SetId(slot % 2 ? Torch : Tree);
            container->SlotAt(slot)->SetCount(slot + 1);
        }
        screen.RegisterContainer(std::move(container));
    }
    for (SideWindow* side : OpenWindows(screen)) {
        side->GetDialog()->ClearFlags(GUIControlFlag::Hidden);
        if (side->IsMinimized())
            side->ToggleMinimized();
    }
    // The windows of the other panels keep their title bars, so that the columns hold all of the
    // above open on the dummy driver's screen.
    for (SideWindow* other : std::initializer_list<SideWindow*>{screen.minimap, screen.actions, screen.friends})
        other->ApplyMinimized(true);
}

// The title of a window that is not open, or null when all are.
const SideWindow* ClosedWindow(const GameScreen& screen) {
    for (SideWindow* side : OpenWindows(screen))
        if (!side->ShownDialog() || side->IsMinimized())
            return side;
    return nullptr;
}

void GameFrameWithSideWindows(benchmark::State& state) {
    GameFrameWorld::MeasureGameFrame(state, *client);
}

void ReplayedFrameWithSideWindows(benchmark::State& state) {
    GameFrameWorld::MeasureReplayedFrame(state, *client);
}

BENCHMARK(GameFrameWithSideWindows)->Unit(benchmark::kMillisecond)->Repetitions(GameFrameWorld::Repetitions);
BENCHMARK(ReplayedFrameWithSideWindows)->Unit(benchmark::kMillisecond)->Repetitions(GameFrameWorld::Repetitions);

} // namespace

int main(int argc, char** argv) {
    BenchConfiguration configuration("talvrin-bench-side-windows",
                                     "fpslimit=0\n");
    Main app;
    GameScreen* screen = GameFrameWorld::EnterWorld(app);
    if (!screen)
        return 1;
    FillSideWindows(*screen);
    GameFrameWorld::WarmUp(app);
    if (const SideWindow* closed = ClosedWindow(*screen)) {
        std::fprintf(stderr, "the side window \"%s\" is not open\n", closed->GetFullTitle().c_str());
        app.Shutdown();
        return 1;
    }
    client = &app;
    int result = RunBenchmarks(argc, argv, {{"P15", "GameFrameWithSideWindows", "ReplayedFrameWithSideWindows"}},
                               BestTimeReporter::Measure::CpuTime, Order::Interleaved);
    app.Shutdown();
    return result;
}
