/*
 * Drives a whole client from a test: start it, run single frames, click controls and wait on the
 * development server's log. Start must succeed before the rest is used, and the waits poll the
 * client's connection themselves rather than running its main loop.
 */
#include "StartedClient.h"

#include "DevServer.h"
#include "WaitUntil.h"
#include "app/Main.h"
#include "engine/KWindow.h"
#include "gui/GUIControl.h"
#include "gui/KGUI.h"
#include "protocol/Protocol.h"

#include <nlohmann/json.hpp>

namespace {

size_t LoggedRequests(const DevServer& server, ClientOpcode opcode) {
    using nlohmann::json;
    // The server filters its log by the opcode's number, so the length of the returned list is the
    // count.
    json filter{{"opcode", static_cast<int>(opcode)}};
    return json::parse(server.Control("game/log", filter.dump()))["requests"].size();
}

} // namespace

// Member order matters: the folders and the service variable are in place before Main is made, and
// Main is destroyed before they are undone.
StartedClient::StartedClient(const std::string& serviceUrl)
    : service_("TALVRIN_SERVICE", serviceUrl), app_(std::make_unique<Main>()) {}

StartedClient::~StartedClient() = default;

bool StartedClient::Start() {
    return app_->Init();
}

void StartedClient::RunOneFrame() {
    KWindow* window = app_->GetWindow();
    window->RunLater([window] { window->SetRunning(false); });
    app_->Run();
    // Set back so that the next Run does not find the window already stopped.
    window->SetRunning(true);
}

bool StartedClient::Click(int id) {
    GUIControl* control = app_->GetWindow()->GetGUI()->FindControl(id);
    if (!control)
        return false;
    Click(*control);
    return true;
}

void StartedClient::Click(GUIControl& control) {
    KGUI* gui = app_->GetWindow()->GetGUI();
    int x = control.x + control.requestedWidth / 2;
    int y = control.y + control.requestedHeight / 2;
    // As a player does: the pointer arrives, a frame shows it there, then the button goes down and up.
    gui->OnMouseMove(x, y);
    RunOneFrame();
    gui->OnMouseDown(x, y, 0);
    gui->OnMouseUp(x, y, 0);
}

bool StartedClient::ConnectTo(const DevServer& server) {
    app_->GetProtocol()->ConnectGameWorld({"127.0.0.1"}, static_cast<uint16_t>(server.GamePort()));
    return PollUntilRequested(server, ClientOpcode::EnterGame);
}

bool StartedClient::PollUntilRequested(const DevServer& server, ClientOpcode opcode, size_t count) {
    return WaitUntil([&] {
        app_->PollConnection();
        // Must match exactly: if the log already holds more than `count`, this waits until
        // time-out.
        return LoggedRequests(server, opcode) == count;
    });
}
