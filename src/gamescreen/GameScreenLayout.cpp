// The game screen's side windows, their saved layout and its table of open container windows.
#include "gamescreen/GameScreen.h"

#include "engine/KWindow.h"
#include "gamescreen/ClickHandler.h"
#include "gamescreen/GameScreenLayout.h"
#include "gamescreen/WindowLayout.h"
#include "gui/GUIDialog.h"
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
#include "settings/Options.h"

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
    windowLayout = std::make_unique<WindowLayout>(ReadWindowLayout(*options->mainFile, window->GetWidth()));
    fightMode = windowLayout->fightMode.value_or(fightMode);
    // The left column may be hidden (0) and is 165 wide until the option is set.
    leftColumn->SetWidth(options->GetLeftBarWidth(), window->GetWidth());
    rightColumn->SetWidth(windowLayout->rightBarWidth, window->GetWidth());
    const SideWindowPlacement& battle = (*windowLayout)[SavedSideWindow::Battle];
    battleWindow->Create(*gui, battle.width, battle.height, battle.x, battle.y);
    RestoreChat(firstRun);
}

void GameScreen::SaveLayout() {
    windowLayout->leftBarWidth = leftColumn->GetWidth();
    windowLayout->rightBarWidth = rightColumn->GetWidth();
    windowLayout->fightMode = fightMode;
    WriteWindowLayout(*options->mainFile, *windowLayout);
    SaveChat();
}

void GameScreen::SaveContainers() {
    std::string character = GetPlayerName();
    for (const Container* open : containers) {
        const GUIDialog* dialog = open ? open->GetDialog() : nullptr;
        if (dialog && !character.empty())
            SaveContainerPlacement(*options->containerFile, character, open->index,
                                   {dialog->x, dialog->y, dialog->requestedWidth, dialog->requestedHeight,
                                    open->scroll});
    }
    options->SaveContainers();
}

bool GameScreen::LoadContainers(int index, ContainerPlacement& placement) const {
    std::string character = GetPlayerName();
    return !character.empty() && LoadContainerPlacement(*options->containerFile, character, index,
                                                        window->GetWidth(), window->GetHeight(), placement);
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
    ContainerPlacement placement{window->GetWidth() - ContainerWindowMargin,
                                 ContainerWindowTop + index % ContainerWindowsHigh * ContainerWindowStep,
                                 Container::DefaultWidth, 0, 0};
    LoadContainers(index, placement);
    kept->width = placement.width;
    kept->scroll = placement.scroll;
    kept->Show(*gui, placement.x, placement.y);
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
