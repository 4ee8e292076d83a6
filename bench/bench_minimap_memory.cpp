// P9: the resident memory a full minimap cache takes, against the cache's own data.
//
// Resident memory is the process's resident set (/proc/self/statm): what the cache really costs
// the machine, its bookkeeping, the allocator's slack and the holes it leaves included. The cache
// fills as a map view fills it: each of the 4,096 areas read from its file and its picture made
// on the software renderer, whose textures live in system memory. The cache's own data is each
// area's cells (3 header bytes and 128 by 128 cells of 3 bytes) and its picture at its true size
// (128 by 128 pixels of 4 bytes).
//
//   ratio P9           resident growth with the full cache / the cache's data (goal at most 1.1)
//   ratio P9reconnect  resident growth after 100 reconnects, each dropping the store and filling a
//                      new one as a new game screen does / the growth after the first fill (goal
//                      below 1.01)
//
// A number on the command line replaces the 100 reconnects (the test suite's brief run takes one).
#include "engine/KWindow.h"
#include "settings/ConfigDirectory.h"
#include "stores/MinimapStore.h"

#include "ExploredAreas.h"
#include "Headless.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

namespace {

constexpr int Reconnects = 100;
constexpr double CellBytes = 3 + MinimapArea::Size * MinimapArea::Size * 3;
constexpr double PictureBytes = MinimapArea::Size * MinimapArea::Size * 4;

double ResidentBytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Heap in use and held free, for the report.
void ReportHeap(const char* when) {
    struct mallinfo2 heap = mallinfo2();
    std::printf("%-22s heap in use %8.1f MiB, free in heap %7.1f MiB, mapped %7.1f MiB, resident %8.1f MiB\n",
                when, static_cast<double>(heap.uordblks) / (1 << 20), static_cast<double>(heap.fordblks) / (1 << 20),
                static_cast<double>(heap.hblkhd) / (1 << 20), ResidentBytes() / (1 << 20));
}

} // namespace

int main(int argc, char** argv) {
    int reconnects = argc > 1 ? std::atoi(argv[1]) : Reconnects;
    if (reconnects < 1)
        reconnects = Reconnects;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    BenchConfiguration configuration("bench_minimap_memory", "");
    KWindow window;
    window.SetInitialSize(1024, 768);
    if (!window.CreateNativeWindow(false) || !window.CreateGraphicsEngine(KWindow::SDLEngineType)) {
        std::fprintf(stderr, "no SDL renderer\n");
        return 1;
    }
    GraphicsEngine& engine = *window.GetGraphicsEngine();
    std::vector<MinimapAreaCoord> areas = FullCacheAreas();
    {
        // The server's areas land in their files; one area read and drawn readies SDL's own tables.
        MinimapStore writer(nullptr, 1, GetConfigDirectory());
        ReceiveAreas(writer, areas);
        if (!CacheAreas(writer, engine, {areas.front()})) {
            std::fprintf(stderr, "the area files cannot be read\n");
            return 1;
        }
    }
    malloc_trim(0);
    ReportHeap("before");
    double before = ResidentBytes();

    auto store = std::make_unique<MinimapStore>(nullptr, 1, GetConfigDirectory());
    if (!CacheAreas(*store, engine, areas)) {
        std::fprintf(stderr, "the cache did not fill\n");
        return 1;
    }
    ReportHeap("full cache");
    double full = ResidentBytes() - before;
    double data = static_cast<double>(areas.size()) * (CellBytes + PictureBytes);

    for (int reconnect = 0; reconnect < reconnects; ++reconnect) {
        store.reset();
        store = std::make_unique<MinimapStore>(nullptr, 1, GetConfigDirectory());
        if (!CacheAreas(*store, engine, areas)) {
            std::fprintf(stderr, "the cache did not fill again\n");
            return 1;
        }
    }
    ReportHeap("after reconnects");
    double reconnected = ResidentBytes() - before;
    store.reset();

    std::printf("cache data %.1f MiB, resident growth %.1f MiB full, %.1f MiB after %d reconnects\n",
                data / (1 << 20), full / (1 << 20), reconnected / (1 << 20), reconnects);
    std::printf("ratio P9 %.3f\n", full / data);
    std::printf("ratio P9reconnect %.4f\n", reconnected / full);
    return 0;
}
