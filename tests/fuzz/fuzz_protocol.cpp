// Random bytes from a game server: cut into frames by the connection and read by the dispatcher
// and every handler that exists. The first byte sets how many bytes arrive per receive.
#include "platform/MessageBox.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sys/socket.h>
#include <unistd.h>

namespace {

class QuietHost : public ProtocolHost {
public:
    void ShowMessageBox(const std::string&, const std::string&, bool) override {}
    bool HasGameScreen() override { return false; }
    void ForgetGameProxy() override {}
    void ReportProtocolError(const std::string&) override {}
};

// A fresh connection whose server end is returned.
int Connect(Protocol& protocol) {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        __builtin_trap();
    protocol.GetConnection().Adopt(std::make_unique<TcpSocket>(fds[0]));
    return fds[1];
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetMessageBoxHandler([](const std::string&, const std::string&, int) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    size_t chunk = data[0] + 1;
    data++;
    size--;
    // One protocol for every input, as in the client; each input is a new connection.
    static QuietHost host;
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
    close(server);
    protocol.Update();
    protocol.Update();
    return 0;
}
