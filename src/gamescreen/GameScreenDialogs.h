#pragma once
#include "protocol/EconomyWindowPort.h"
#include "protocol/WindowMessagePort.h"
#include "world/Position.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CameraStore;
class Options;
class Thing;
struct ActionRecord;

// The game screen's dialogs, as the game screen reaches them: the openers of its keys, buttons and
// menus, the drops and pointer events that land on a dialog, and the ports through which the
// server's messages fill them. The program makes the implementation from the screen's
// GameDialogParts; the game screen owns it for its whole life. Main thread only.
class GameScreenDialogs : public EconomyWindowPort, public WindowMessagePort {
public:
    ~GameScreenDialogs() override = default;

    // Closes and deletes every dialog whose window belongs to the GUI tree, before the game screen
    // clears it, and the client's confirmation window, so that its action never runs after the
    // game screen has gone.
    virtual void CloseBeforeGuiClear() = 0;

    // The book shown over the game view: hidden; a press on it (true when the book takes it).
    virtual void CloseBook() = 0;
    virtual bool OnBookClick(int x, int y) = 0;
    // Draws the open book over the game view, after the world.
    virtual void DrawBook() = 0;

    // Openers of the key bindings, the Actions window and the side windows. A toggle closes an
    // open window and opens a closed one.
    virtual void ToggleQuestLog() = 0;
    virtual void ToggleWorldMap() = 0;
    // The world map, unless it is open ("Map" of the Minimap window).
    virtual void OpenWorldMap() = 0;
    virtual void OpenReportDialog() = 0;
    // The bestiary and the pet library close when open and open otherwise; the pet's edit window
    // replaces an open one, holding the pet's name.
    virtual void ToggleBestiary() = 0;
    virtual void TogglePetShop() = 0;
    virtual void OpenPetEdit(const std::string& petName) = 0;
    // The player's own talents, the talent library and the subclass library.
    virtual void ToggleTalents() = 0;
    virtual void ToggleTalentsLibrary() = 0;
    virtual void ToggleSubclassWindow() = 0;
    // The item library; "View in library" opens it on one item type; the server's text on the
    // item it shows ("_Item" chat lines), false while it is closed.
    virtual void ToggleItemLibrary() = 0;
    virtual void ShowInItemLibrary(int itemId) = 0;
    virtual bool ShowItemTradeInfo(const std::string& text) = 0;
    // "Edit..." of a bag: its label, label icon and autoloot kind, replacing an open editor.
    virtual void OpenItemEditDialog(Position at, const std::string& label, int iconSprite,
                                    const std::string& autoloot) = 0;
    virtual void OpenSpellLibrary() = 0;
    // The premium shop on its premium or its noble store.
    virtual void OpenPremiumShop(bool premium) = 0;

    // The ignore list (its names drop chat lines and invitations) and the open-channel window.
    virtual bool IsIgnored(const std::string& name) const = 0;
    virtual void OpenIgnoreList() = 0;
    virtual void OpenChannelWindow() = 0;
    // The game masters' window and the camera window, one of each at a time.
    virtual bool IsGMWindowOpen() const = 0;
    virtual void OpenGMWindow() = 0;
    virtual bool IsCameraWindowOpen() const = 0;
    // The camera window's relayout lays the game view out again.
    virtual void OpenCameraWindow(Options& options, CameraStore& camera, std::function<void()> relayout) = 0;
    // The client's confirmation window asks before the action runs; without one nothing opens.
    virtual void Confirm(const std::string& title, const std::string& text, std::function<void()> action) = 0;

    // Every key press is told to the Move Items dialog, which asks for the amount of a dragged
    // stack; false when it does not open.
    virtual void SetMoveItemsKeyTime(int ticks) = 0;
    virtual bool OpenMoveItems(int itemId, int count) = 0;
    // Items dropped on the market window (the item itself), the shop list, the action editor and
    // the item upgrade window, when it is open.
    virtual void DropOnMarket(std::unique_ptr<Thing> item) = 0;
    virtual void DropOnShoplist(uint32_t itemId) = 0;
    virtual void DropOnActionEditor(uint32_t itemId) = 0;
    virtual void DropOnItemUpgrade(std::unique_ptr<Thing> item, Position from) = 0;

    // The player trade window: whether the point lies on one of its items, the offer position of
    // the own area under the point (-1 elsewhere), and the pointer's moves and right presses.
    virtual bool IsPlayerTradeItemAt(int x, int y) = 0;
    virtual int PlayerTradeOfferAt(int x, int y) = 0;
    virtual void HoverPlayerTrade(int x, int y, bool dragging) = 0;
    virtual void RightPressPlayerTrade(int x, int y) = 0;
    // A right press over the market window (it withdraws the own offer under it).
    virtual void RightPressMarket(int x, int y) = 0;

    // The server's action list: the action window's lists emptied when clear, then the actions
    // appended; open asks for the window. The spell of that id (null when none) and the slot the
    // action window edits when it opens next.
    virtual void UpdateActions(bool clear, const std::vector<ActionRecord>& actions, bool open) = 0;
    virtual const ActionRecord* FindAction(int id) const = 0;
    virtual void SetEditedActionSlot(int bar, int slot) = 0;
};
