// The main loop and the hand-over between the login screen and the game screen.
#include "app/Main.h"

#include "app/CrashReporting.h"
#include "dialogs/items_economy/TradeWindow.h"
#include "dialogs/library_social/QuitDialog.h"
#include "engine/FrameCache.h"
#include "engine/FrameLimiter.h"
#include "engine/InputEvent.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gamescreen/GameScreen.h"
#include "gui/KGUI.h"
#include "login/LoginStore.h"
#include "login/PatchDialog.h"
#include "login/WelcomeScreen.h"
#include "panels/Inventory.h"
#include "platform/SystemClock.h"
#include "platform/TerminationSignals.h"
#include "protocol/Protocol.h"
#include "settings/Keybinds.h"
#include "settings/Options.h"

#include <SDL_keycode.h>

#include <algorithm>

namespace {

constexpr uint32_t OpaqueBlack = 0xff000000;
// Conditions under which leaving the game at once may cost the character: the quit dialog
// warns first.
constexpr int RiskyConditions[] = {14409, 14407, 14401};
constexpr int ModalRoundPauseMs = 10;
constexpr char QueueOverflowText[] = "Networking error (too many messages before entering the world)";

} // namespace

void Main::Run() {
    FrameLimiter limiter;
    while (window->IsRunning()) {
        // Read every frame: the options window changes the limit while the game runs.
        limiter.ScheduleNext(options->GetFpsLimit());
        window->ProcessEvents();
        // A termination signal ends the run like a plain quit, the quit dialog aside.
        if (TerminationRequested()) {
            if (protocol)
                protocol->SendLogout();
            window->SetRunning(false);
        }
        // The screens are read afresh for every event: one may have been replaced meanwhile.
        while (window->HasEvents()) {
            InputEvent event = window->PopEvent();
            if (event.type == EventResize) {
                if (welcomeScreen)
                    welcomeScreen->Layout();
                else if (gameScreen)
                    gameScreen->UpdateLayout();
                options->SetWindowSize(event.a, event.b, event.c != 0);
            }
            // An Enter that pressed a button ("Patch" among them) is that button's alone.
            if (event.type == EventKeyDown && event.a == SDLK_RETURN && !event.takenByGui && welcomeScreen)
                welcomeScreen->OnEnter();
            if (gameScreen)
                gameScreen->OnEvent(event);
        }
        PollConnection();
        UpdateAndDraw();
        window->UpdateFPS(true);
        limiter.WaitForDeadline();
    }
}

void Main::UpdateAndDraw() {
    if (welcomeScreen) {
        welcomeScreen->Update();
        ShowSessionNotice();
    } else if (gameScreen)
        gameScreen->Update();
    KGraphics* graphics = window->GetGraphics();
    if (!graphics->BeginScene())
        return;
    // The login screen mostly stands still: its frames are kept and only changes drawn.
    bool cached = welcomeScreen && window->GetFrameCache().BeginFrame();
    graphics->Clear(OpaqueBlack);
    if (welcomeScreen)
        welcomeScreen->Draw();
    else if (gameScreen)
        gameScreen->Draw();
    window->GetGUI()->Draw();
    if (gameScreen)
        gameScreen->DrawOverlays();
    window->GetGUI()->DrawTooltips();
    if (cached)
        window->GetFrameCache().EndFrame();
    graphics->Present();
}

void Main::PollConnection() {
    // A message box shown while polling pumps events, and so the expose hook, again.
    if (polling || !protocol)
        return;
    polling = true;
    bool alive = protocol->Update();
    polling = false;
    if (alive || !gameScreen)
        return;
    ReturnToLogin();
}

void Main::ReturnToLogin() {
    delete protocol->tradeWindow;
    protocol->tradeWindow = nullptr;
    Keybinds::SetMovementKeyListener({});
    // The player reads why the session ended over the login screen.
    sessionNotice = SessionNotice::Take(*window->GetGUI());
    // The game screen puts its layout into the options as it ends: save after it.
    gameScreen.reset();
    options->Save();
    gameScreenWork.clear();
    welcomeScreen = std::make_unique<WelcomeScreen>(*loginStore, LoginServices());
    welcomeScreen->RefetchCharacters();
    window->SetTitle("Talvrin Online", true);
    CrashReporting::ClearGameContext();
}

void Main::ShowSessionNotice() {
    if (!sessionNotice || !welcomeScreen || loginStore->Characters().state == RequestRunning)
        return;
    sessionNotice->Show(*window->GetGUI());
    sessionNotice.reset();
}

void Main::EnterGame(int mapRevision) {
    if (!welcomeScreen || gameScreen)
        return;
    welcomeScreen.reset();
    sessionNotice.reset();
    loginStore->Reset();
    gameScreen = std::make_unique<GameScreen>(mapRevision, GameServices());
    // A press marked before this screen (a binding set on the login screen, a key held as the last
    // game ended) had its release go to no game screen.
    Keybinds::ReleaseAll();
    Keybinds::SetMovementKeyListener([this](KeybindAction* action) {
        if (gameScreen)
            gameScreen->ReleaseMovementKey(action);
    });
    gameScreen->UpdateLayout();
    queuedWorkBytes = 0;
    // Work posted while replaying runs at once, inside the replayed call.
    while (!gameScreenWork.empty()) {
        GameScreenWork work = std::move(gameScreenWork.front());
        gameScreenWork.pop_front();
        work(*gameScreen);
    }
}

void Main::PostToGameScreen(GameScreenWork work, size_t heldBytes) {
    if (gameScreen) {
        work(*gameScreen);
        return;
    }
    // The handler that overflowed the queue may still be posting the rest of its message.
    if (refusingWork)
        return;
    size_t bytes = std::max(heldBytes, PlainWorkBytes);
    if (gameScreenWork.size() < MaxQueuedWork && bytes <= MaxQueuedWorkBytes - queuedWorkBytes) {
        gameScreenWork.push_back(std::move(work));
        queuedWorkBytes += bytes;
        return;
    }
    // Nothing that server sent, before or after, is kept for the next game screen.
    ForgetGameScreenWork();
    refusingWork = true;
    if (protocol)
        protocol->OnError(QueueOverflowText);
}

void Main::ForgetGameScreenWork() {
    gameScreenWork.clear();
    queuedWorkBytes = 0;
    refusingWork = false;
}

void Main::OnQuit() {
    if (gameScreen) {
        for (int condition : RiskyConditions) {
            if (gameScreen->inventory->HasCondition(condition)) {
                quitDialog->OpenWindow();
                return;
            }
        }
    }
    if (protocol)
        protocol->SendLogout();
    window->SetRunning(false);
}

void Main::RunModal(int version) {
    auto patch = std::make_unique<PatchDialog>(*window, version, GameScreen::ChatLineId);
    if (!patch->OpenWindow())
        return;
    KGraphics* graphics = window->GetGraphics();
    while (patch->Poll() && window->IsRunning() && !TerminationRequested()) {
        window->ProcessEvents();
        if (graphics->BeginScene()) {
            graphics->Clear(OpaqueBlack);
            if (welcomeScreen)
                welcomeScreen->Draw();
            window->GetGUI()->Draw();
            graphics->Present();
        }
        window->UpdateFPS(true);
        PreciseSleep(ModalRoundPauseMs);
    }
    if (patch->HandedOver()) {
        // The shut-down still ends what runs, but saves no settings: the client ends as if at
        // once, and the new one starts from the files as they were.
        options->StopSaving();
        window->SetRunning(false);
    }
}
