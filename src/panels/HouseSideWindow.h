#pragma once
#include "panels/SideWindow.h"

#include <string>

class GUIButton;
class GUILinearLayout;
class Protocol;

// The "House" side window, shown while the player stands in a house: one row of "Exit",
// "Manage" and a lock button ("Lock" or "Unlock") whose requests leave through the protocol
// (none without one). Its title is the house's name. It keeps only the lock state it shows;
// everything else is the server's.
class HouseSideWindow : public SideWindow {
public:
    static constexpr int ExitButtonId = 408;
    static constexpr int ManageButtonId = 409;
    static constexpr int LockButtonId = 411;
    static constexpr int Height = 60;
    static constexpr const char* Title = "House";
    // The chat lines on channel "Main" that leave the house and ask for its management window.
    static constexpr const char* ExitCommand = "#houseexit";
    static constexpr const char* ManageCommand = "#house";

    HouseSideWindow(int windowId, Protocol* protocol) : SideWindow(windowId), protocol(protocol) {}

    void InternalUpdate() override;
    void Show();
    void Hide();
    // A changed state relabels the lock button.
    void SetLocked(bool value);
    bool IsLocked() const { return locked; }
    // An empty name titles the window "House".
    void SetHouseName(const std::string& name);

protected:
    void InternalInitialize() override;

private:
    void UpdateLockButton();
    GUIButton* AddButton(int id, const std::string& text);

    Protocol* protocol;
    GUILinearLayout* row = nullptr;
    GUIButton* exitButton = nullptr;
    GUIButton* manageButton = nullptr;
    GUIButton* lockButton = nullptr;
    bool locked = false;
};
