// P16: a game frame with the full action bar (all 48 slots filled with spells and items, spells and
// items cooling down, a group cooldown and the global one, targets and cursor marks, a tooltip area
// on every shown slot), the buffs as icons with their countdowns and the experience calculator
// with its experience section and kill tasks open, against making the same SDL calls straight on
// the same renderer.
//
// The bar stands in two rows below the map, expanded; on the dummy driver's 1024 by 768 screen,
// between the two side columns, that shows 24 of the slots (all 48 need 960 pixels between the
// columns). The map is left empty: the frame is the game screen with these overlays. The run fails
// when the bar shows fewer than two full rows of filled slots after the warm-up, or when the
// replay differs from the frame (see GameFrameWorld.h).
#include "app/Main.h"
#include "engine/KWindow.h"
#include "gamescreen/GameScreen.h"
#include "gui/KGUI.h"
#include "panels/Actionbox.h"
#include "panels/ActionboxLayout.h"
#include "panels/Buffs.h"
#include "panels/ExperienceCalculator.h"
#include "protocol/ActionRecord.h"
#include "protocol/Buff.h"
#include "protocol/KillTask.h"
#include "stores/HotkeyStore.h"
#include "stores/PlayerStore.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"

#include "BestTimeReporter.h"
#include "GameFrameWorld.h"
#include "Headless.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Pictures of the demo graphics file that stand for the spells, items and buff icons.
constexpr int Pictures[] = {3100, 3104, 3113, 3121, 3122};
constexpr int FirstSpell = 3100;
// A health potion: its name puts it under the potions' shared cooldown.
constexpr int Potion = 3113;
// Two rows of slots.
constexpr int SlotSize = 90;
constexpr int ShownLeast = 2 * ActionboxLayout::SlotsPerGroup;
constexpr int Buffs = 8;
constexpr int Tasks = 3;

Main* client = nullptr;

void AddItemType(int id, const std::string& name) {
    auto type = std::make_unique<ItemType>(static_cast<uint16_t>(id));
    type->name = name;
    ItemTypes::GetInstance().Add(std::move(type), static_cast<uint16_t>(id));
}

// Every slot of the first bar: spells (some aimed with the cursor, some at a target) and items,
// the spells known to the action list.
void FillBar(GameScreen& screen) {
    std::vector<ActionRecord> actions;
    for (int picture : Pictures) {
        ActionRecord action;
        action.id = picture;
        action.name = "Spell " + std::to_string(picture);
        action.manaCost = picture % 3 == 0 ? 0 : 20;
        action.aimWithCursor = true;
        action.target = true;
        actions.push_back(action);
    }
    screen.UpdateActions(true, actions, false);
    AddItemType(Potion, "a health potion");
    AddItemType(3104, "a tree");
    for (int slot = 0; slot < ActionboxLayout::SlotCount; ++slot) {
        int id = Pictures[slot % std::size(Pictures)];
        bool item = slot % 4 == 3;
        screen.hotkeyStore->SetSlot(1, slot, item ? (slot % 8 == 3 ? Potion : 3104) : id,
                                    item ? ActionSlot::ItemType : ActionSlot::SpellType,
                                    slot % 6 == 1 ? "Fang" : "", slot % 5 == 2);
    }
    screen.actionbox->SetBar(1);
    screen.actionbox->SetPlacement(ActionboxLayout::Bottom, SlotSize);
    screen.UpdateLayout();
    // Long cooldowns, so that they last the whole run.
    constexpr int Long = 100000;
    screen.actionbox->SetCooldown(FirstSpell, Long);
    screen.actionbox->SetCooldown(3121, Long);
    screen.actionbox->SetCooldown(ActionCooldowns::PotionId, Long);
    screen.actionbox->SetGroupCooldown(3122, Long);
    screen.actionbox->SetCooldown(0, Long);
    screen.playerStore->SetMana(10);
}

void FillBuffsAndExperience(GameScreen& screen) {
    for (int i = 0; i < Buffs; ++i) {
        Buff buff;
        buff.id = i + 1;
        buff.name = "Buff " + std::to_string(i + 1);
        buff.durationMs = 3600000 + 60000 * static_cast<uint64_t>(i);
        buff.kind = i % 12 + 1;
        buff.icon = Pictures[i % std::size(Pictures)];
        screen.buffs->Add(buff);
    }
    screen.playerStore->SetLevel(40);
    screen.playerStore->SetExperience(123456);
    screen.experienceCalculator->experienceOpen = true;
    for (int i = 0; i < Tasks; ++i)
        screen.experienceCalculator->SetTask({i + 1, 5 * i, 20, "Rat " + std::to_string(i + 1), "the ferryman"});
}

// The slots the bar shows; -1 when one of them is empty.
int ShownSlots(const GameScreen& screen) {
    const auto& slots = screen.actionbox->slots;
    if (std::any_of(slots.begin(), slots.end(), [](const ActionSlot& slot) { return slot.visible && slot.id <= 0; }))
        return -1;
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const ActionSlot& slot) { return slot.visible; }));
}

void GameFrameWithActionBar(benchmark::State& state) {
    GameFrameWorld::MeasureGameFrame(state, *client);
}

void ReplayedFrameWithActionBar(benchmark::State& state) {
    GameFrameWorld::MeasureReplayedFrame(state, *client, ShownLeast);
}

BENCHMARK(GameFrameWithActionBar)->Unit(benchmark::kMillisecond)->Repetitions(GameFrameWorld::Repetitions);
BENCHMARK(ReplayedFrameWithActionBar)->Unit(benchmark::kMillisecond)->Repetitions(GameFrameWorld::Repetitions);

} // namespace

int main(int argc, char** argv) {
    BenchConfiguration configuration("talvrin-bench-action-bar", "fpslimit=0\nexpandedhotkeys=1\n");
    Main app;
    GameScreen* screen = GameFrameWorld::EnterGame(app);
    if (!screen)
        return 1;
    screen->fadeInStart = static_cast<uint32_t>(KWindow::GetTicks()) - 1000;
    FillBar(*screen);
    FillBuffsAndExperience(*screen);
    GameFrameWorld::WarmUp(app);
    if (int shown = ShownSlots(*screen); shown < ShownLeast) {
        std::fprintf(stderr, "the action bar shows %d filled slots, fewer than %d\n", shown, ShownLeast);
        app.Shutdown();
        return 1;
    }
    client = &app;
    int result = RunBenchmarks(argc, argv, {{"P16", "GameFrameWithActionBar", "ReplayedFrameWithActionBar"}},
                               BestTimeReporter::Measure::CpuTime, Order::Interleaved);
    app.Shutdown();
    return result;
}
