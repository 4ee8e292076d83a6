// P13: one action-bar slot change in a full profile (every one of the 480 slots in use, on top
// of the default settings), against writing the same four keys into an empty configuration file.
// The slot is the last key of the last bar's section, the farthest any lookup walks.
#include "settings/IniFile.h"
#include "settings/Options.h"
#include "stores/HotkeyStore.h"

#include "BestTimeReporter.h"
#include "Headless.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int LastBar = HotkeyStore::Bars;
constexpr int LastSlot = HotkeyStore::SlotsPerBar - 1;

struct FullProfile {
    BenchConfiguration configuration{"bench_hotkeys", ""};
    Options options;
    std::unique_ptr<HotkeyStore> store;

    FullProfile() {
        options.Load();
        store = std::make_unique<HotkeyStore>(options);
        for (int bar = 1; bar <= HotkeyStore::Bars; ++bar) {
            for (int slot = 0; slot < HotkeyStore::SlotsPerBar; ++slot)
                store->SetSlot(bar, slot, 2000 + slot, slot % 3, "param " + std::to_string(slot), slot % 2 == 0);
        }
    }
};

FullProfile& Profile() {
    static FullProfile* profile = new FullProfile();
    return *profile;
}

void SlotChange(benchmark::State& state) {
    HotkeyStore& store = *Profile().store;
    int id = 1;
    for (auto _ : state) {
        // Two ids in turn, so that every change is a change.
        id = 3 - id;
        store.SetSlot(LastBar, LastSlot, 3000 + id, 1, "param", true);
    }
}

void EmptyIniWrite(benchmark::State& state) {
    const std::string section = HotkeyStore::ConfigKey(LastBar - 1, LastSlot);
    const std::string key = HotkeyStore::KeyName(LastSlot);
    int id = 1;
    for (auto _ : state) {
        id = 3 - id;
        IniFile ini;
        ini.SetString(section, key, std::to_string(3000 + id));
        ini.SetString(section, key + "type", std::to_string(1));
        ini.SetString(section, key + "param", "param");
        ini.SetString(section, key + "cursor", "true");
        benchmark::DoNotOptimize(ini);
    }
}

constexpr int Repetitions = 10;

BENCHMARK(SlotChange)->Repetitions(Repetitions);
BENCHMARK(EmptyIniWrite)->Repetitions(Repetitions);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, {{"P13", "SlotChange", "EmptyIniWrite"}}, BestTimeReporter::Measure::CpuTime,
                         Order::Interleaved);
}
