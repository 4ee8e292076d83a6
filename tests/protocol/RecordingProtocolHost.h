#pragma once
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
    struct Event {
        std::string type;
        std::string value;
    };

    void ShowMessageBox(const std::string& title, const std::string& text, bool closable) override {
        boxes.push_back({title, text, closable});
    }
    void CaptureException(const std::string& type, const std::string& value) override {
        events.push_back({type, value});
    }
    bool HasGameScreen() override { return gameScreen; }

    std::vector<Box> boxes;
    std::vector<Event> events;
    bool gameScreen = false;
};
