#include "stores/ChangeSignal.h"

#include <algorithm>

SignalConnection::~SignalConnection() {
    if (id_ >= 0)
        signal_->Disconnect(id_);
}

std::unique_ptr<SignalConnection> ChangeSignal::Connect(Callback callback) {
    return std::make_unique<SignalConnection>(this, AddListener(std::move(callback)));
}

int32_t ChangeSignal::AddListener(Callback callback) {
    int32_t id = nextId_++;
    listeners_.push_back({id, std::move(callback)});
    return id;
}

void ChangeSignal::Disconnect(int32_t id) {
    // Safe while a pass runs: passes walk their own snapshot.
    std::erase_if(listeners_, [id](const Listener& listener) { return listener.id == id; });
}

void ChangeSignal::Emit() {
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot) {
        if (listener.callback && IsConnected(listener.id))
            listener.callback();
    }
}

bool ChangeSignal::IsConnected(int32_t id) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [id](const Listener& listener) { return listener.id == id; });
}
