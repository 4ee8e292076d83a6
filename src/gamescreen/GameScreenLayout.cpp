// The game screen's side windows and its table of open container windows.
#include "gamescreen/GameScreen.h"

#include "app/Options.h"
#include "engine/KWindow.h"
#include "panels/Actions.h"
#include "panels/BattleWindow.h"
#include "panels/CStatus.h"
#include "panels/Container.h"
#include "panels/FishingWindow.h"
#include "panels/Friends.h"
#include "panels/HouseSideWindow.h"
#include "panels/HuntAnalyzerWindow.h"
#include "panels/Inventory.h"
#include "panels/Minimap.h"
#include "panels/Party.h"
#include "panels/PartyAnalyzerWindow.h"
#include "panels/PartyInvite.h"
#include "panels/PetSideWindow.h"
#include "panels/SideColumn.h"

namespace {

// Where the container windows stand until the side columns take them: at the right edge, one
// under the other, five high.
constexpr int ContainerWindowMargin = 175;
constexpr int ContainerWindowTop = 10;
constexpr int ContainerWindowStep = 110;
constexpr int ContainerWindowsHigh = 5;

// Appends the window to the list and answers it.
template <typename Window>
Window* Keep(std::list<std::unique_ptr<SideWindow>>& list, std::unique_ptr<Window> window) {
    Window* kept = window.get();
    list.push_back(std::move(window));
    return kept;
}

} // namespace

void GameScreen::LoadLayout() {
    bool firstRun = BuildChat();
    minimap = Keep(sideWindows, std::make_unique<Minimap>(*minimapStore, *libraryStore));
    actions = Keep(sideWindows, std::make_unique<Actions>(*playerStore));
    inventory =
        Keep(sideWindows, std::make_unique<Inventory>(*equipmentStore, *interfaceHintStore, *playerStore));
    fishingWindow = Keep(sideWindows, std::make_unique<FishingWindow>(*equipmentStore));
    petSideWindow = Keep(sideWindows, std::make_unique<PetSideWindow>(*playerStore, *equipmentStore));
    battleWindow = Keep(sideWindows, std::make_unique<BattleWindow>(*options, *clickHandler, *map));
    houseSideWindow = Keep(sideWindows, std::make_unique<HouseSideWindow>());
    status = Keep(sideWindows, std::make_unique<CStatus>(*playerStore));
    friends = Keep(sideWindows, std::make_unique<Friends>());
    party = Keep(sideWindows, std::make_unique<Party>());
    partyInvite = Keep(sideWindows, std::make_unique<PartyInvite>());
    huntAnalyzerWindow = Keep(sideWindows, std::make_unique<HuntAnalyzerWindow>(*playerStore));
    partyAnalyzerWindow = Keep(sideWindows, std::make_unique<PartyAnalyzerWindow>(*playerStore));
    // The left column may be hidden (0); the right one keeps its own width.
    leftColumn->SetWidth(options->GetLeftBarWidth(), window->GetWidth());
    RestoreChat(firstRun);
}

void GameScreen::SaveLayout() {
    SaveChat();
}

void GameScreen::SaveContainers() {
    options->SaveContainers();
}

Container* GameScreen::GetContainer(int index) const {
    return index >= 0 && index < ContainerSlots ? containers[static_cast<size_t>(index)] : nullptr;
}

void GameScreen::RegisterContainer(std::unique_ptr<Container> container) {
    int index = container->index;
    if (index < 0 || index >= ContainerSlots)
        return;
    CloseContainer(index);
    Container* kept = Keep(sideWindows, std::move(container));
    containers[static_cast<size_t>(index)] = kept;
    kept->Show(*gui, window->GetWidth() - ContainerWindowMargin,
               ContainerWindowTop + index % ContainerWindowsHigh * ContainerWindowStep);
}

void GameScreen::CloseContainer(int index) {
    Container* open = GetContainer(index);
    if (!open)
        return;
    containers[static_cast<size_t>(index)] = nullptr;
    sideWindows.remove_if([open](const std::unique_ptr<SideWindow>& kept) { return kept.get() == open; });
}

int GameScreen::FreeContainerWindowSlot() const {
    for (int slot = 0; slot < ContainerWindowSlots; ++slot)
        if (!containers[static_cast<size_t>(slot)])
            return slot;
    return 0;
}
