#include "platform/TerminationSignals.h"

#include <atomic>
#include <csignal>
#include <cstddef>
#include <initializer_list>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace termination {

volatile std::sig_atomic_t requested = 0;

} // namespace termination

namespace {

using termination::requested;

// The process that installed the handlers. A process forked from it inherits them (the system
// message box is shown from one), and there a signal must end the process as it ends any
// program: noted only, it would leave the box on screen.
pid_t handlingProcess = 0;

// The running ModalWait's thread (0: none) and the processes that thread had started before,
// which its end leaves alone; with more of them than fit, it ends none. Read by the signal
// handler, so only fixed-size data and a lock-free atomic.
constexpr size_t MaxEarlierChildren = 32;
std::atomic<pid_t> modalThread = 0;
pid_t earlierChildren[MaxEarlierChildren];
size_t earlierChildCount = 0;
bool tooManyEarlierChildren = false;

// Everything below runs in the signal handler too: system calls and plain loops only.
char* AppendNumber(char* at, long value) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0)
        *at++ = digits[--count];
    return at;
}

// Calls visit for each running child of the thread (from /proc/self/task/<thread>/children).
template <class Visit> void ForEachChild(pid_t thread, Visit visit) {
    char path[64] = "/proc/self/task/";
    char* end = AppendNumber(path + sizeof "/proc/self/task/" - 1, thread);
    const char tail[] = "/children";
    for (size_t i = 0; i < sizeof tail; ++i)
        end[i] = tail[i];
    int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return;
    char buffer[512];
    long pid = 0;
    bool inNumber = false;
    for (ssize_t got; (got = read(file, buffer, sizeof buffer)) > 0;) {
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] >= '0' && buffer[i] <= '9') {
                pid = pid * 10 + (buffer[i] - '0');
                inNumber = true;
            } else if (inNumber) {
                visit(static_cast<pid_t>(pid));
                pid = 0;
                inNumber = false;
            }
        }
    }
    if (inNumber)
        visit(static_cast<pid_t>(pid));
    close(file);
}

void EndModalChildren() {
    pid_t thread = modalThread.load(std::memory_order_acquire);
    if (thread == 0 || tooManyEarlierChildren)
        return;
    ForEachChild(thread, [](pid_t child) {
        for (size_t i = 0; i < earlierChildCount; ++i)
            if (earlierChildren[i] == child)
                return;
        kill(child, SIGKILL);
    });
}

void OnTerminationSignal(int signal) {
    if (requested || getpid() != handlingProcess) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    requested = 1;
    EndModalChildren();
}

} // namespace

void InstallTerminationHandlers() {
    handlingProcess = getpid();
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

ModalWait::ModalWait() {
    pid_t thread = gettid();
    earlierChildCount = 0;
    tooManyEarlierChildren = false;
    ForEachChild(thread, [](pid_t child) {
        if (earlierChildCount < MaxEarlierChildren)
            earlierChildren[earlierChildCount++] = child;
        else
            tooManyEarlierChildren = true;
    });
    modalThread.store(thread, std::memory_order_release);
}

ModalWait::~ModalWait() {
    modalThread.store(0, std::memory_order_release);
}
