#include "platform/TerminationSignals.h"

#include <csignal>
#include <initializer_list>

#include <signal.h>

namespace {

volatile std::sig_atomic_t requested = 0;

void OnTerminationSignal(int signal) {
    if (requested) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    requested = 1;
}

} // namespace

void InstallTerminationHandlers() {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

bool TerminationRequested() {
    return requested != 0;
}
