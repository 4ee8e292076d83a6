#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ChangeSignal;

// Owned handle of one listener; destroying it detaches the listener. A negative id is a
// detached handle that does nothing.
class SignalConnection {
public:
    SignalConnection(ChangeSignal* signal, int32_t id) : signal_(signal), id_(id) {}
    ~SignalConnection();
    SignalConnection(const SignalConnection&) = delete;
    SignalConnection& operator=(const SignalConnection&) = delete;

private:
    ChangeSignal* signal_;
    int32_t id_;
};

// A store's "my data changed" notification: parameterless listeners, called in the order
// they were added. Main thread only.
class ChangeSignal {
public:
    using Callback = std::function<void()>;

    std::unique_ptr<SignalConnection> Connect(Callback callback);
    // For listeners that live exactly as long as the store; they are never removed.
    int32_t AddListener(Callback callback);
    void Disconnect(int32_t id);
    // Listeners may connect, disconnect and emit while a pass runs. A pass calls the listeners
    // there were when it began, skipping any removed since, because its owner may already be gone.
    void Emit();

private:
    struct Listener {
        int32_t id;
        // Set by a disconnection while a pass runs; the entry goes when the outermost pass ends.
        bool removed = false;
        Callback callback;
    };

    int32_t nextId_ = 0;
    // Each listener on its own, so that a callback never moves while it runs, even when it adds
    // listeners; a pass walks them by index.
    std::vector<std::unique_ptr<Listener>> listeners_;
    int passes_ = 0;
    bool removedInPass_ = false;
};
