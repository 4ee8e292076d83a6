// Random bytes from a game server: cut into frames by the connection and read by the dispatcher
// and every handler that exists. The first byte sets how many bytes arrive per receive (its low
// seven bits) and whether a game screen exists (its top bit), for the handlers that need one.
// With a game screen, one frame of it is updated and drawn after each input, so that the drawing
// meets whatever world the server left. The client is started as the program starts it
// (SDL's dummy driver, the demo graphics file next to this program, a configuration folder in
// the working folder).
#include "app/Main.h"
#include "gamescreen/ChatSystem.h"
#include "gamescreen/GameScreen.h"
#include "gamescreen/StatusText.h"
#include "platform/MessageBox.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"
#include "stores/ClientStores.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr uint8_t GameScreenBit = 0x80;

class QuietHost : public ProtocolHost {
public:
    void ShowMessageBox(const std::string&, const std::string&, bool) override {}
    bool HasGameScreen() override { return GetGameScreen() != nullptr; }
    // The client's one game screen, for every input that has one, as the client keeps one while
    // in game; it lives until the program ends.
    GameScreenPort* GetGameScreen() override {
        return withGameScreen ? Main::GetInstance()->GetGameScreen() : nullptr;
    }
    void EnterGame(uint32_t) override {}
    void PostToGameScreen(PostedWork<GameScreenPort&> work) override {
        if (GameScreenPort* screen = GetGameScreen())
            work(*screen);
    }
    ChatPort& GetChat() override { return *ChatSystem::Instance(); }
    void ShowStatusText(const std::string& text) override { StatusText::Instance()->Show(text); }
    void PostToStores(PostedWork<ClientStores&> work) override {
        if (!withGameScreen)
            return;
        ClientStores stores = Main::GetInstance()->GetGameScreen()->GetStores();
        work(stores);
    }
    void RemoveControlLater(int) override {}
    void ForgetGameProxy() override {}
    void OfferUpdate(int) override {}
    void ResetLoginStore() override {}
    void ForgetGameScreenWork() override {}
    void ReportProtocolError(const std::string&) override {}

    bool withGameScreen = false;
};

// A folder of the run's own in the temporary folder, removed when the run ends.
struct RunFolder {
    RunFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "talvrin-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            __builtin_trap();
        path = pattern;
    }
    ~RunFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

// A fresh connection whose server end is returned.
int Connect(Protocol& protocol) {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        __builtin_trap();
    protocol.GetConnection().Adopt(std::make_unique<TcpSocket>(fds[0]));
    return fds[1];
}

// One frame of the game screen, as the main loop runs it.
void DrawFrame(GameScreen& screen) {
    screen.Update();
    screen.Draw();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetMessageBoxHandler([](const std::string&, const std::string&, int) {});
    // Headless whatever the desktop exports.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // Nothing leaves the machine or touches the player's own settings, and the configuration
    // the client writes stays out of the corpus folder.
    setenv("TALVRIN_SERVICE", "http://127.0.0.1:9", 1);
    static const RunFolder config;
    setenv("XDG_CONFIG_HOME", config.path.c_str(), 1);
    Main* main = Main::GetInstance();
    if (!main->Init())
        __builtin_trap();
    main->EnterGame(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    size_t chunk = (data[0] & ~GameScreenBit) + 1;
    // One protocol for every input, as in the client; each input is a new connection.
    static QuietHost host;
    host.withGameScreen = (data[0] & GameScreenBit) != 0;
    data++;
    size--;
    static Protocol protocol(host);
    protocol.GetConnection().Disconnect();
    int server = Connect(protocol);
    for (size_t offset = 0; offset < size; offset += chunk) {
        send(server, data + offset, std::min(chunk, size - offset), MSG_NOSIGNAL);
        protocol.Update();
        // After a protocol error the rest of the input arrives on a new connection.
        if (protocol.GetConnection().GetState() != ConnectionState::Connected) {
            close(server);
            server = Connect(protocol);
        }
    }
    if (GameScreen* screen = host.withGameScreen ? Main::GetInstance()->GetGameScreen() : nullptr)
        DrawFrame(*screen);
    close(server);
    protocol.Update();
    protocol.Update();
    return 0;
}
