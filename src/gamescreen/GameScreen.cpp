#include "gamescreen/GameScreen.h"

#include "app/KeybindAction.h"
#include "app/KeybindTable.h"
#include "app/Keybinds.h"
#include "app/Main.h"
#include "app/Options.h"
#include "app/OptionsDialog.h"
#include "app/Settings.h"
#include "engine/InputEvent.h"
#include "engine/KWindow.h"
#include "gamescreen/AnimatedTexts.h"
#include "gamescreen/ClickHandler.h"
#include "gamescreen/GameScreenClicks.h"
#include "gamescreen/StatusText.h"
#include "panels/Container.h"
#include "panels/Inventory.h"
#include "world/Map.h"

#include <algorithm>

namespace {

// The condition under which one step in four goes a random way.
constexpr int ConfusedCondition = 14427;

bool IsScreenshotAction(const KeybindAction& action) {
    return action.category == "Character" && action.name == "Take Screenshot";
}

bool IsOptionsAction(const KeybindAction& action) {
    return action.category == "Windows" && action.name == "Options";
}

} // namespace

GameScreen::GameScreen(int mapRevision)
    : clickEnvironment(std::make_unique<GameScreenClicks>(*this)), animatedTexts(std::make_unique<AnimatedTexts>()),
      map(std::make_unique<Map>()), inventory(std::make_unique<Inventory>()) {
    clickHandler = std::make_unique<ClickHandler>(*map, *clickEnvironment);
    map->revision = static_cast<uint32_t>(mapRevision);
    const Options& options = *Main::GetInstance()->GetOptions();
    map->settings.smoothSidestep = options.ReadBool(Settings::SmoothSidestep);
    map->settings.timerMovement = options.ReadBool(Settings::TimerMovement);
    map->settings.floorFading = options.ReadBool(Settings::FloorFading);
    map->settings.seenEnraged = options.ReadBool(Settings::SeenEnraged);
    map->settings.seenElite = options.ReadBool(Settings::SeenElite);
    map->settings.screenSize = options.ReadInt(Settings::ScreenSize);
    map->hooks.showStatus = [](const std::string& text) { StatusText::Instance()->Show(text); };
    map->hooks.isConfused = [this] { return inventory->HasCondition(ConfusedCondition); };
}

GameScreen::~GameScreen() {
    Main::GetInstance()->GetOptions()->SaveContainers();
}

void GameScreen::OnEvent(const InputEvent& event) {
    if (event.type == EventKeyDown && Keybinds::IsStandaloneKey(event.a, static_cast<uint16_t>(event.c))) {
        KeybindAction* action = Keybinds::FindPressed(event);
        if (action && IsScreenshotAction(*action))
            Main::GetInstance()->TakeScreenshot();
        else if (action && IsOptionsAction(*action))
            Main::GetInstance()->GetOptionsDialog()->OpenDialog();
    } else if (event.type == EventKeyUp) {
        Keybinds::Release(event);
    }
}

void GameScreen::Update() {}

void GameScreen::Draw() {
    StatusText::Instance()->Draw();
}

void GameScreen::DrawOverlays() {
    StatusText::Instance()->DrawLines();
}

void GameScreen::UpdateLayout() {}

void GameScreen::StartFadeIn() {
    fadeInStart = static_cast<uint32_t>(KWindow::GetTicks());
}

Container* GameScreen::GetContainer(int index) const {
    return index >= 0 && index < ContainerSlots ? containers[static_cast<size_t>(index)].get() : nullptr;
}

void GameScreen::RegisterContainer(std::unique_ptr<Container> container) {
    int index = container->index;
    if (index >= 0 && index < ContainerSlots)
        containers[static_cast<size_t>(index)] = std::move(container);
}

int GameScreen::FreeContainerWindowSlot() const {
    for (int slot = 0; slot < ContainerWindowSlots; ++slot)
        if (!containers[static_cast<size_t>(slot)])
            return slot;
    return 0;
}

void GameScreen::ReleaseMovementKey(KeybindAction* action) {
    auto found = std::find(MovementKeybinds.begin(), MovementKeybinds.end(), action);
    if (found != MovementKeybinds.end())
        heldDirections[static_cast<size_t>(found - MovementKeybinds.begin())] = false;
}
