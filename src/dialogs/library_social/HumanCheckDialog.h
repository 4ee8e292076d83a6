#pragma once
#include <cstdint>
#include <functional>
#include <memory>

class GUIDialog;
class KWindow;

// "Prove you're a human" (GUI id 342): the instructions of the puzzle the server puts the player
// through, in one of four languages chosen with tabs. The window can be closed only once it has
// been open for CloseLockSeconds; its button counts the seconds down. It sends nothing and no
// message of the server closes it. This object lives with the game screen; the window is built
// on each opening and belongs to the GUI tree. Main thread only.
class HumanCheckDialog {
public:
    static constexpr int WindowId = 342;
    static constexpr int TextId = 343;
    static constexpr int CloseId = 345;
    static constexpr int Puzzles = 2;
    static constexpr int Languages = 4;
    static constexpr int CloseLockSeconds = 10;

    // nowSeconds: the system clock in whole seconds, which the close lock counts.
    HumanCheckDialog(KWindow& window, std::function<int64_t()> nowSeconds);
    ~HumanCheckDialog();
    HumanCheckDialog(const HumanCheckDialog&) = delete;
    HumanCheckDialog& operator=(const HumanCheckDialog&) = delete;

    // Builds the window for puzzle 0 or 1, in English; a window that is open stays as it is (its
    // puzzle too), and any other puzzle opens nothing.
    void OpenWindow(int puzzle);
    // The instructions of the shown puzzle in language 0 English, 1 Portuguese, 2 Spanish,
    // 3 Polish.
    void SetLanguage(int language);
    // Queues the window for removal; the chat line gets the keyboard. Nothing before the lock ends.
    void Close();

    // The instruction text of a puzzle in a language; both must be in range.
    static const char* Instructions(int puzzle, int language);

private:
    bool Locked() const;
    // The close button's text and state from the time the window has been open.
    void ShowLock(GUIDialog& dialog);

    KWindow& window;
    std::function<int64_t()> nowSeconds;
    int puzzle = 0;
    int64_t openTime = 0;
    // The window built while it exists, else null: a check while it is open and not closing is
    // told without looking the window up.
    GUIDialog* shown = nullptr;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
