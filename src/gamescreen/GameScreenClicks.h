#pragma once
#include "gamescreen/ClickEnvironment.h"
#include "gamescreen/WindowLayout.h"

class GameScreen;
struct Setting;

// The click handling's view of the running client: the game screen's connection, window, options
// and cursors, the game screen's inventory and container windows, and the GUI windows over the map.
class GameScreenClicks : public ClickEnvironment {
public:
    // GUI ids of the windows that decide whether a point belongs to the game field.
    static constexpr int InventoryId = SideWindowId::Inventory;
    static constexpr int FishingWindowId = SideWindowId::Fishing;
    static constexpr int PetWindowId = SideWindowId::Pet;
    static constexpr int TradeWindowId = 108;
    static constexpr int MarketId = 196;
    static constexpr int ShopListId = 125;
    static constexpr int ActionEditorId = 138;
    static constexpr int ItemUpgradeId = 384;
    // Container windows are 20000 + 2 × index, for every index the container table holds (0–254).
    static constexpr int FirstContainerWindowId = 20000;
    static constexpr int LastContainerWindowId = 20508;

    explicit GameScreenClicks(GameScreen& screen) : screen(screen) {}

    Protocol* GetProtocol() override;
    KGUI* GetGUI() override;
    bool IsCtrlHeld() override;
    bool IsShiftHeld() override;
    bool IsSmartCursorOn() override;
    bool IsMenuOptionOn() override;
    bool IsAutoFollowOn() override;
    bool HasCondition(int condition) override;
    void ShowDragCursor(bool dragging) override;
    void ShowStatus(const std::string& text) override;
    bool IsPointCovered(int x, int y, bool press) override;
    Position WindowPositionAt(int x, int y) override;
    std::unique_ptr<Thing> CopySlotThing(Position where) override;
    bool IsContainerFull(int index) override;
    bool OpenMoveItems(uint32_t itemId, int count) override;
    void DropOnWindow(ClickRules::DropTarget target, Position from, int x, int y, uint32_t itemId) override;
    bool IsKnownPerson(const std::string& name) override;
    bool IsPartyMember(const std::string& name) override;
    void CountLoot() override;

private:
    bool ReadOption(const Setting& setting);

    GameScreen& screen;
};
