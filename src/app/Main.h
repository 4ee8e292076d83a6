#pragma once
#include "app/SessionNotice.h"
#include "engine/CursorKind.h"
#include "gamescreen/ChatSystem.h"
#include "gamescreen/GameScreenServices.h"
#include "login/WelcomeScreenServices.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class ConfirmDialog;
class CrashReportingConsentDialog;
class Cursor;
class GameScreen;
class GmBanWindow;
class KWindow;
class LoginStore;
class MainProtocolHost;
class Options;
class OptionsDialog;
class Protocol;
class QuitDialog;
class ScreenshotWriter;
class WelcomeScreen;

// The application object: the root of everything that outlives one screen (the main window,
// the settings, the login store, the game protocol, the options window, the cursors) and of
// whichever screen is current, the login screen or the game screen. One instance, reached
// through GetInstance and never freed by the client. Main thread only.
class Main {
public:
    using GameScreenWork = std::function<void(GameScreen&)>;
    // How much work may wait for the game screen; one more ends the connection. Before the
    // world-entry message a real server sends its login data, and each piece of it waits: one
    // piece per hotkey (a message each, up to 480 slots), per quest marker (each marker of the
    // list is a piece), per statistics message and per other window content it pushes; minimap
    // areas only answer the minimap store's requests (at most 50 awaited). A character with
    // every slot filled and a few hundred quest markers comes near a thousand, so the bound
    // leaves four times that.
    static constexpr size_t MaxQueuedWork = 4096;
    // What a waiting piece counts as unless its work states more (PostedWork::HeldBytes): twice
    // the largest message (64 KB), room for the message's texts and the records around them.
    // Work whose records can outgrow that states its own estimate: a bestiary list or progress
    // message copies table texts into every monster and boost (some 4 MB from one message), and
    // quests, spells, talents, pets, people, the sell window's items and analyzer sessions build
    // records from a few to a few hundred times their bytes.
    static constexpr size_t PlainWorkBytes = 128 << 10;
    // The most the waiting work may hold, each piece counted as above (512 MB); a piece beyond it
    // ends the connection as one beyond MaxQueuedWork does. MaxQueuedWork plain pieces reach it
    // exactly, so only work that states more reaches it sooner.
    static constexpr size_t MaxQueuedWorkBytes = MaxQueuedWork * PlainWorkBytes;
    // The longest the exit waits for queued requests to be written.
    static constexpr int QuitFlushMs = 1000;

    // Creates the instance on the first call.
    static Main* GetInstance();

    // The window object, the settings, the crash-report consent, theme, quit callback, service
    // address and login store. The first instance made becomes the one GetInstance answers.
    Main();
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    // The start-up steps that need a window; false after a failure has been reported.
    bool Init();
    // The shut-down after Run, in its fixed order. Every thread and transfer of the client has
    // ended when it returns.
    void Shutdown();
    // 0 modern, 1 classic; any other value changes nothing.
    void SetTheme(int theme);
    // The registered font whose sheet sprite is key, else the first one.
    void SetFont(int key);

    // The main loop, until the window stops running.
    void Run();
    // One frame of the main loop without its events: the current screen's update, then its
    // drawing up to the present.
    void UpdateAndDraw();
    // Serves the game connection; when it ended while in game, returns to the login screen.
    // Also runs from inside the event pump (the window's expose hook), never re-entered.
    void PollConnection();
    // Replaces the login screen by a new game screen and replays the queued work in order.
    void EnterGame(int mapRevision);
    // Runs the work on the game screen now, or queues it until one exists, counted as the larger
    // of heldBytes and PlainWorkBytes. Work beyond MaxQueuedWork or MaxQueuedWorkBytes empties
    // the queue and ends the connection as a protocol error; work posted after that is dropped
    // until ForgetGameScreenWork.
    void PostToGameScreen(GameScreenWork work, size_t heldBytes = 0);
    // A new connection begins: empties the queue and takes work again.
    void ForgetGameScreenWork();
    // The window's close request.
    void OnQuit();
    // Runs the update download in a loop of its own until it ends. Once the updater has taken
    // the update over, the client ends without saving its settings.
    void RunModal(int version);
    void LoadCursors();
    // A CursorKind; any other kind keeps the cursor.
    void SetCursor(int kind);
    // Asks for the next frame's pixels and hands them to the screenshot writer.
    void TakeScreenshot();

    KWindow* GetWindow() const { return window.get(); }
    Options* GetOptions() const { return options.get(); }
    LoginStore* GetLoginStore() const { return loginStore.get(); }
    Protocol* GetProtocol() const { return protocol.get(); }
    OptionsDialog* GetOptionsDialog() const { return optionsDialog.get(); }
    WelcomeScreen* GetWelcomeScreen() const { return welcomeScreen.get(); }
    GameScreen* GetGameScreen() const { return gameScreen.get(); }
    const std::string& GetServiceBaseUrl() const { return serviceBaseUrl; }
    size_t QueuedWorkCount() const { return gameScreenWork.size(); }
    // What the waiting work counts as, in bytes.
    size_t QueuedWorkBytes() const { return queuedWorkBytes; }

    // What the screens are lent (MainScreenServices.cpp).
    GameScreenServices GameServices();
    WelcomeScreenServices LoginServices();

private:
    static void QuitCallback();
    // The chat's hooks wired to this program until it ends.
    void WireChat();
    // The options window on its first page, once it exists.
    void OpenOptionsWindow();
    // Deletes a player trade still open.
    void DropPlayerTrade();
    // Brings a stored window size within what the display can show, storing the result.
    void FitWindowSize(int& width, int& height, bool maximized);
    void ReturnToLogin();
    // The box that was open when the session ended, once the login screen has its characters
    // again (it closes every box when they arrive).
    void ShowSessionNotice();

    // Declared so that destroying a Main (tests do) takes the screens down while the settings
    // and the window still exist, and the window last but for what it never touches.
    std::string serviceBaseUrl;
    std::unique_ptr<KWindow> window;
    std::unique_ptr<Options> options;
    std::unique_ptr<LoginStore> loginStore;
    std::unique_ptr<MainProtocolHost> protocolHost;
    std::unique_ptr<Protocol> protocol;
    std::unique_ptr<CrashReportingConsentDialog> consentDialog;
    std::unique_ptr<OptionsDialog> optionsDialog;
    std::unique_ptr<QuitDialog> quitDialog;
    std::unique_ptr<ConfirmDialog> confirmDialog;
    std::unique_ptr<GmBanWindow> gmBanWindow;
    std::unique_ptr<Cursor> dragCursor;
    std::unique_ptr<Cursor> hoverCursor;
    std::deque<GameScreenWork> gameScreenWork;
    size_t queuedWorkBytes = 0;
    // The queue overflowed: the rest of that connection's work is dropped.
    bool refusingWork = false;
    std::unique_ptr<WelcomeScreen> welcomeScreen;
    std::unique_ptr<GameScreen> gameScreen;
    // Made at the first screenshot.
    std::unique_ptr<ScreenshotWriter> screenshotWriter;
    // The chat's hooks before WireChat, put back when this program ends.
    ChatHooks chatHooksBefore;
    bool polling = false;
    std::optional<SessionNotice> sessionNotice;
};
