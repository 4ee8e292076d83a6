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
    listeners_.push_back(std::make_unique<Listener>(Listener{id, false, std::move(callback)}));
    return id;
}

void ChangeSignal::Disconnect(int32_t id) {
    if (passes_ == 0) {
        std::erase_if(listeners_, [id](const std::unique_ptr<Listener>& listener) { return listener->id == id; });
        return;
    }
    // A running pass holds on to the entries by index, and the callback may be the one running.
    for (const std::unique_ptr<Listener>& listener : listeners_) {
        if (listener->id == id && !listener->removed) {
            listener->removed = true;
            removedInPass_ = true;
        }
    }
}

void ChangeSignal::Emit() {
    // Listeners added during the pass go after these; none leaves before the outermost pass ends.
    size_t count = listeners_.size();
    ++passes_;
    struct EndPass {
        ChangeSignal& signal;
        ~EndPass() {
            if (--signal.passes_ > 0 || !signal.removedInPass_)
                return;
            signal.removedInPass_ = false;
            std::erase_if(signal.listeners_, [](const std::unique_ptr<Listener>& listener) { return listener->removed; });
        }
    } end{*this};
    for (size_t i = 0; i < count; ++i) {
        Listener& listener = *listeners_[i];
        if (!listener.removed && listener.callback)
            listener.callback();
    }
}
