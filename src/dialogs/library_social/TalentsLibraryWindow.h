#pragma once
#include "dialogs/library_social/TalentsWindow.h"

#include <memory>
#include <vector>

class LibraryStore;
class SignalConnection;

// The talent library (window 374): every subclass's tree, read-only, one button per subclass to
// the left of the window. It follows the library store; a change that leaves the trees as they
// were keeps the subclass the player picked. The GUI tree owns the window. Main thread only.
class TalentsLibraryWindow : public TalentsWindow {
public:
    static constexpr int WindowId = 374;

    TalentsLibraryWindow(LibraryStore& library, Hooks hooks);
    ~TalentsLibraryWindow() override;

    // Takes the store's trees when they changed: the first tree shown, the buttons rebuilt.
    void Update();
    // The subclass buttons, in the store's order.
    std::vector<GUIControl*> GetSubclassButtons() const;

private:
    GUIControl* subclassButtons;
    LibraryStore& library;
    std::unique_ptr<SignalConnection> connection;
    std::vector<TalentTree> trees;
};
