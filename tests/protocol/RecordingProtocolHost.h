/*
 * Stands between the protocol and the application in tests: requests are stored in public lists
 * and counters that a test reads afterwards. Work posted to the game screen or the stores is kept
 * and not run here, so the test decides when it runs. Chat and status text are passed on to the
 * client's own shared instances instead.
 */
#pragma once
#include "gamescreen/ChatSystem.h"
#include "gamescreen/StatusText.h"
#include "protocol/GameScreenPort.h"
#include "protocol/ProtocolHost.h"

#include <string>
#include <vector>

// Records what the protocol asks of the application.
class RecordingProtocolHost : public ProtocolHost {
public:
    struct Box {
        std::string title;
        std::string text;
        bool closable;
    };

    void ShowMessageBox(const std::string& title, const std::string& text, bool closable) override {
        boxes.push_back({title, text, closable});
    }
    // Either the flag or a screen makes this true. With the flag alone GetGameScreen still returns
    // null, which lets a test claim a game screen without providing one.
    bool HasGameScreen() override { return gameScreen || screen; }
    GameScreenPort* GetGameScreen() override { return screen; }
    void EnterGame(uint32_t mapRevision) override { enteredRevisions.push_back(mapRevision); }
    void PostToGameScreen(PostedWork<GameScreenPort&> work) override {
        // The size is asked before Keep turns the work into the stored function, and both lists
        // grow together, so index i means the same piece in each.
        postedHeldBytes.push_back(work.HeldBytes());
        posted.push_back(work.Keep());
    }
    // The client's own chat and status line, which the tests read.
    ChatPort& GetChat() override { return *ChatSystem::Instance(); }
    void ShowStatusText(const std::string& text) override { StatusText::Instance()->Show(text); }
    void PostToStores(PostedWork<ClientStores&> work) override {
        postedToStoresHeldBytes.push_back(work.HeldBytes());
        postedToStores.push_back(work.Keep());
    }
    void RemoveControlLater(int id) override { removedControls.push_back(id); }

    void ForgetGameProxy() override { ++gameProxyForgotten; }
    void OfferUpdate(int version) override { offeredVersions.push_back(version); }
    void ResetLoginStore() override { ++loginStoreResets; }
    // Posted pieces stay in their lists, so a test can still find them after this call.
    void ForgetGameScreenWork() override {}
    void ReportProtocolError(const std::string& text) override { reportedErrors.push_back(text); }

    // Boxes are added in the order they were shown and are not removed here.
    std::vector<Box> boxes;
    bool gameScreen = false;
    // The game screen the handlers act on; null for none.
    GameScreenPort* screen = nullptr;
    std::vector<uint32_t> enteredRevisions;
    std::vector<std::function<void(GameScreenPort&)>> posted;
    std::vector<std::function<void(ClientStores&)>> postedToStores;
    // What each posted piece said it holds, in posting order (PostedWork::HeldBytes).
    std::vector<size_t> postedHeldBytes;
    std::vector<size_t> postedToStoresHeldBytes;
    std::vector<int> removedControls;
    int gameProxyForgotten = 0;
    std::vector<int> offeredVersions;
    int loginStoreResets = 0;
    std::vector<std::string> reportedErrors;
};
