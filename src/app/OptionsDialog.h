#pragma once
#include <memory>

class GUIDialog;
class GUITabgroup;
class KGUI;
class KWindow;
class KeybindAction;
class OptionsHotkeysControl;
class OptionsInterfaceControl;
class OptionsMouseControl;
class OptionsScreenControl;
class OptionsSystemControl;

// The options window (GUI id 172): a dialog with a strip of five tabs over five pages that read
// Main's settings when built and write each change at once. It exists only while open: opening
// builds it afresh, "Close" writes talvrin.ini and removes it at the next frame. Main keeps one
// object for the buttons that open it; other openers keep their own, which must outlive the
// window they opened.
class OptionsDialog {
public:
    static constexpr int WindowId = 172;
    static constexpr int CloseId = 4;
    // Page numbers as ShowPage and the draw hook know them (not the order of the tabs).
    static constexpr int InterfacePage = 0;
    static constexpr int SystemPage = 1;
    static constexpr int HotkeysPage = 2;
    static constexpr int ScreenPage = 3;
    static constexpr int MousePage = 4;

    // Takes the main window and its GUI manager from Main; builds nothing.
    OptionsDialog();
    // Removes the window, writes talvrin.ini and gives the keyboard focus back to the chat line.
    ~OptionsDialog();
    OptionsDialog(const OptionsDialog&) = delete;
    OptionsDialog& operator=(const OptionsDialog&) = delete;

    // Builds and shows the window on the Interface page; when it is open already, leaves it as it
    // is, wherever it lies among the other windows, and answers false.
    bool OpenDialog();
    // Opens the window on the Hotkeys page and tab, capturing a key for the action; a window this
    // object built and still shows turns to that page where it lies. A window built by another
    // object stays as it is.
    void OpenAtHotkey(KeybindAction* action);
    void ShowPage(int page);
    // "Close": removes the window at the next frame, writes talvrin.ini, focus to the chat line.
    void OnClose();

    int GetActivePage() const { return activePage; }
    // The pages of the window this object built, while it is open; null otherwise.
    OptionsInterfaceControl* GetInterfacePage() const { return built->interfacePage; }
    OptionsSystemControl* GetSystemPage() const { return built->systemPage; }
    OptionsHotkeysControl* GetHotkeysPage() const { return built->hotkeysPage; }
    OptionsScreenControl* GetScreenPage() const { return built->screenPage; }
    OptionsMouseControl* GetMousePage() const { return built->mousePage; }

private:
    // What this object built; emptied when the window is deleted, however that happens.
    struct BuiltWindow {
        GUIDialog* dialog = nullptr;
        GUITabgroup* tabs = nullptr;
        OptionsInterfaceControl* interfacePage = nullptr;
        OptionsSystemControl* systemPage = nullptr;
        OptionsHotkeysControl* hotkeysPage = nullptr;
        OptionsScreenControl* screenPage = nullptr;
        OptionsMouseControl* mousePage = nullptr;
    };

    static void Draw(void* context);

    KWindow* window;
    KGUI* gui;
    int activePage = InterfacePage;
    std::shared_ptr<BuiltWindow> built = std::make_shared<BuiltWindow>();
};
