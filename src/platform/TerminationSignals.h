#pragma once

#include <csignal>

// SIGTERM, SIGINT and SIGHUP (a closed terminal, a logout) ask the client to save and end. The
// handlers only note the request, which the main loop reads once a frame; a second signal of
// the kind ends the program at once, so that a client stuck in shut-down can still be stopped.
// A process forked from the client ends on the first, as any program does.
// Installed before the window library starts, which then leaves these signals to us.
void InstallTerminationHandlers();

namespace termination {
// Set by the handlers only; read inline, since the dispatcher asks before every server message.
extern volatile std::sig_atomic_t requested;
} // namespace termination

inline bool TerminationRequested() {
    return termination::requested != 0;
}

// While one lives, the thread that made it waits in a modal box of the system, which SDL shows
// from a process of its own and waits for, repeating the wait that a signal interrupts. A
// termination request then also ends every process the thread started since (the box's), so
// that the box returns as after OK and the caller goes on to its end. One at a time; main
// thread only.
class ModalWait {
public:
    ModalWait();
    ~ModalWait();
    ModalWait(const ModalWait&) = delete;
    ModalWait& operator=(const ModalWait&) = delete;
};
