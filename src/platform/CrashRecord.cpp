/*
 * Leaves a note of a fatal signal in a file for a later run to find. Arming keeps the path and the
 * earlier handlers in globals, because a signal handler is given only the signal number and must
 * not allocate. The handler writes the note, restores the earlier action and raises the signal
 * again. Reading the note also deletes it, so one crash is reported once.
 */
#include "platform/CrashRecord.h"

#include <csignal>
#include <cstring>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int FatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr size_t SignalCount = sizeof FatalSignals / sizeof FatalSignals[0];

// Filled before the handlers are installed; the handler only reads them.
char recordPath[4096];
struct sigaction previousActions[SignalCount];
volatile sig_atomic_t armed = 0;

void OnFatalSignal(int signal) {
    int fd = open(recordPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        char text[32] = "signal ";
        size_t length = 7;
        char digits[12];
        size_t count = 0;
        unsigned value = static_cast<unsigned>(signal);
        // The digits come out lowest first and are copied back in reverse: 11 ends as "signal 11".
        // An unsigned value has at most 10 digits, so the text stays within 18 of the 32 bytes.
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0 && count < sizeof digits);
        while (count > 0)
            text[length++] = digits[--count];
        text[length++] = '\n';
        ssize_t written = write(fd, text, length);
        (void)written;
        close(fd);
    }
    for (size_t i = 0; i < SignalCount; ++i) {
        if (FatalSignals[i] == signal)
            sigaction(signal, &previousActions[i], nullptr);
    }
    // Blocked until this handler returns; then the previous handler (or the default) takes it.
    // A fault re-raises itself when its instruction runs again.
    raise(signal);
}

} // namespace

bool ArmCrashRecord(const std::string& path) {
    // The terminator needs a byte too, so the longest path accepted has 4095 characters.
    if (armed || path.empty() || path.size() >= sizeof recordPath)
        return false;
    std::memcpy(recordPath, path.c_str(), path.size() + 1);
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    // A thread that has set up an alternate signal stack runs the handler there, which a stack
    // overflow needs.
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < SignalCount; ++i)
        sigaction(FatalSignals[i], &action, &previousActions[i]);
    armed = 1;
    return true;
}

void DisarmCrashRecord() {
    if (!armed)
        return;
    for (size_t i = 0; i < SignalCount; ++i)
        sigaction(FatalSignals[i], &previousActions[i], nullptr);
    armed = 0;
}

std::optional<int> TakeCrashRecord(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    std::string word;
    int signal = 0;
    // The handler creates the file before it writes, so an empty file still means a crash, of
    // unknown signal.
    if (!(in >> word >> signal) || word != "signal" || signal < 0)
        signal = 0;
    in.close();
    std::remove(path.c_str());
    return signal;
}

std::string SignalName(int signal) {
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case 0:
        return "unknown signal";
    default:
        return "signal " + std::to_string(signal);
    }
}
