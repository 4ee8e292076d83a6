#pragma once
#include <array>
#include <cstdint>
#include <memory>

class AnimatedTexts;
class ClickEnvironment;
class ClickHandler;
class Container;
class Inventory;
class KeybindAction;
class Map;
struct InputEvent;

// The in-game screen in its smallest form: it owns the world view's geometry and the inventory's
// conditions, turns the screenshot key binding into a screenshot and keeps the held movement
// keys. It draws the status line and the timed lines; the world, stores, side windows, chat and
// dialogs come later.
class GameScreen {
public:
    // The chat input line's GUI id: a window that closes gives the keyboard focus back to it.
    static constexpr int ChatLineId = 25;
    // Container slots 0 to 254; a use that may open a container names one of the first 20.
    static constexpr int ContainerSlots = 255;
    static constexpr int ContainerWindowSlots = 20;

    explicit GameScreen(int mapRevision);
    // Writes containers.ini.
    ~GameScreen();
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    void OnEvent(const InputEvent& event);
    void Update();
    void Draw();
    void DrawOverlays();
    void UpdateLayout();
    // Clears the held flag of a movement action; other actions change nothing.
    void ReleaseMovementKey(KeybindAction* action);
    // The world fades in from now on (the world-entered message).
    void StartFadeIn();
    // The container in a slot, or null (also for an index outside 0 to 254).
    Container* GetContainer(int index) const;
    // Puts the container into its slot, replacing the one there; an index outside 0 to 254
    // drops it.
    void RegisterContainer(std::unique_ptr<Container> container);
    // The lowest of the first 20 container slots that is empty; 0 when all are taken.
    int FreeContainerWindowSlot() const;

    // What the click handling reads of the client; lives as long as the handler.
    std::unique_ptr<ClickEnvironment> clickEnvironment;
    std::unique_ptr<ClickHandler> clickHandler;
    std::unique_ptr<AnimatedTexts> animatedTexts;
    std::unique_ptr<Map> map;
    std::unique_ptr<Inventory> inventory;
    // KWindow::GetTicks when the world began to fade in; 0 before.
    uint32_t fadeInStart = 0;

private:
    std::array<std::unique_ptr<Container>, ContainerSlots> containers;
    // Entry i is set while the key of direction i + 1 is held.
    std::array<bool, 8> heldDirections{};
};
