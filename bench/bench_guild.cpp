// P20guild: a game frame with the guild window open on its bound of members, against the same
// frame with ten members. The list draws only the rows in view, so the two frames cost about the
// same. The run fails when the list does not hold all its rows.
#include "app/Main.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/library_social/GuildWindow.h"
#include "engine/KWindow.h"
#include "gamescreen/GameScreen.h"
#include "gui/GUISelect.h"
#include "gui/KGUI.h"
#include "protocol/SocialRecords.h"

#include "BestTimeReporter.h"
#include "GameFrameWorld.h"
#include "Headless.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// What one guild message carries of each list.
constexpr int MaxMembers = 255;
constexpr int FewMembers = 10;

Main* client = nullptr;

// The guild as the server's message opens the window, with that many members over three ranks.
int OpenGuild(int count) {
    GuildData guild;
    guild.name = "Ferrymen";
    guild.message = "Meet at the pond at dusk.";
    guild.permission = GuildWindow::LeaderPermission;
    guild.ranks = {{1, GuildWindow::LeaderPermission, 0, "Leader"},
                   {2, GuildWindow::ViceLeaderPermission, 1, "Helmsman"},
                   {3, GuildWindow::MemberPermission, 2, "Rower"}};
    for (int i = 0; i < count; ++i)
        guild.members.push_back({static_cast<uint32_t>(100 + i), static_cast<uint32_t>(3 - i % 3),
                                 "Member " + std::to_string(i), i % 2 ? "Lookout" : ""});
    client->GetGameScreen()->dialogs->ShowGuild(guild);
    auto* list = dynamic_cast<GUISelect*>(client->GetWindow()->GetGUI()->FindControl(GuildWindow::MembersId));
    return list ? list->GetRowCount() : 0;
}

void Measure(benchmark::State& state, int members) {
    if (OpenGuild(members) != members) {
        state.SkipWithError("the member list does not hold its rows");
        return;
    }
    GameFrameWorld::MeasureGameFrame(state, *client);
}

void GameFrameWithGuildAtItsBound(benchmark::State& state) {
    Measure(state, MaxMembers);
}

void GameFrameWithGuildOfTenMembers(benchmark::State& state) {
    Measure(state, FewMembers);
}

BENCHMARK(GameFrameWithGuildAtItsBound)->Unit(benchmark::kMillisecond)->Repetitions(GameFrameWorld::Repetitions);
BENCHMARK(GameFrameWithGuildOfTenMembers)->Unit(benchmark::kMillisecond)->Repetitions(GameFrameWorld::Repetitions);

} // namespace

int main(int argc, char** argv) {
    BenchConfiguration configuration("talvrin-bench-guild", "fpslimit=0\n");
    Main app;
    GameScreen* screen = GameFrameWorld::EnterWorld(app);
    if (!screen)
        return 1;
    client = &app;
    GameFrameWorld::WarmUp(app);
    int result = RunBenchmarks(argc, argv, {{"P20guild", "GameFrameWithGuildAtItsBound", "GameFrameWithGuildOfTenMembers"}},
                               BestTimeReporter::Measure::CpuTime, Order::Interleaved);
    app.Shutdown();
    return result;
}
