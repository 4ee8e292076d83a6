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
    // The outermost pass takes its snapshot into the one kept for its room; a nested pass, while
    // that one is walked, into its own.
    std::vector<Listener> nested;
    bool outermost = !emitting_;
    std::vector<Listener>& snapshot = outermost ? snapshot_ : nested;
    snapshot.assign(listeners_.begin(), listeners_.end());
    emitting_ = true;
    struct EndPass {
        ChangeSignal& signal;
        bool outermost;
        ~EndPass() {
            if (!outermost)
                return;
            signal.emitting_ = false;
            // The copies of the callbacks go: they hold on to nothing after the pass.
            signal.snapshot_.clear();
        }
    } end{*this, outermost};
    for (const Listener& listener : snapshot) {
        if (listener.callback && IsConnected(listener.id))
            listener.callback();
    }
}

bool ChangeSignal::IsConnected(int32_t id) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [id](const Listener& listener) { return listener.id == id; });
}
