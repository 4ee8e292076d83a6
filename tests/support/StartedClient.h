#pragma once
#include "IsolatedConfig.h"
#include "MessageBoxRecorder.h"
#include "ScopedEnvironment.h"
#include "WebPageRecorder.h"
#include "protocol/ClientOpcode.h"

#include <cstddef>
#include <memory>
#include <string>

class DevServer;
class GUIControl;
class Main;

// The whole client started as the program starts it (SDL's dummy driver, the software renderer,
// the demo graphics file next to the test program), with fresh folders, no reachable login
// service unless one is given, and message boxes and web pages recorded. Its Main is the one
// Main::GetInstance answers.
class StartedClient {
public:
    explicit StartedClient(const std::string& serviceUrl = "http://127.0.0.1:9");
    ~StartedClient();
    StartedClient(const StartedClient&) = delete;
    StartedClient& operator=(const StartedClient&) = delete;

    // False when start-up failed.
    bool Start();
    Main& App() { return *app_; }
    const IsolatedConfig& Config() const { return config_; }
    const MessageBoxRecorder& Boxes() const { return boxes_; }
    const WebPageRecorder& Pages() const { return pages_; }
    // One pass of the main loop: the window stops running after its next event pump.
    void RunOneFrame();
    // A left click at the middle of the control with that id; false when there is none.
    bool Click(int id);
    void Click(GUIControl& control);
    // Connects the game world to the development server on loopback and polls the connection
    // until the server has logged the enter-game request; false on time-out.
    bool ConnectTo(const DevServer& server);
    // Polls the connection until the server has logged exactly `count` requests with this
    // opcode; false on time-out.
    bool PollUntilRequested(const DevServer& server, ClientOpcode opcode, size_t count = 1);

private:
    IsolatedConfig config_;
    ScopedEnvironment service_;
    MessageBoxRecorder boxes_;
    WebPageRecorder pages_;
    std::unique_ptr<Main> app_;
};
