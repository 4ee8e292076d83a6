#pragma once
#include "RecordingProtocolHost.h"
#include "app/Main.h"
#include "gamescreen/GameScreen.h"

#include <memory>

// A host that behaves as Main does around the world entry: the world-entered message makes the
// game screen, posted work runs at once while there is one and waits for it before.
class EnteringHost : public RecordingProtocolHost {
public:
    void EnterGame(uint32_t mapRevision) override {
        RecordingProtocolHost::EnterGame(mapRevision);
        if (owned)
            return;
        owned = std::make_unique<GameScreen>(mapRevision, Main::GetInstance()->GameServices());
        screen = owned.get();
        for (auto& work : posted)
            work(*screen);
        posted.clear();
    }
    void PostToGameScreen(PostedWork<GameScreenPort&> work) override {
        if (screen)
            work(*screen);
        else
            posted.push_back(work.Keep());
    }

    std::unique_ptr<GameScreen> owned;
};
