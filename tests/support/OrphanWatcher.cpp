/*
 * Runs a check inside a forked watcher process that adopts orphans, and hands back the check's
 * result as an exit status. LeftByKilledProgram builds on InWatcher: within the watcher it forks a
 * program, waits for one byte on a pipe, kills the program and counts how its orphans end.
 */
#include "OrphanWatcher.h"

#include "WaitUntil.h"

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Reaps children of the calling process until `count` have ended by SIGKILL: false when one ends
// otherwise or the wait limit passes first.
bool ChildrenKilled(int count) {
    int killed = 0;
    return WaitUntil([&] {
               int status = 0;
               // Any other ending adds 100: with `count` 2, one kill and one plain exit give 101,
               // which stops the wait and fails the equality.
               for (pid_t pid; (pid = waitpid(-1, &status, WNOHANG)) > 0;)
                   killed += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 1 : 100;
               return killed >= count;
           }) &&
           killed == count;
}

} // namespace

int InWatcher(const std::function<int()>& body) {
    const pid_t watcher = fork();
    if (watcher == 0) {
        // A group of its own lets the final kill(-watcher) reach the descendants that stayed in
        // it.
        setpgid(0, 0);
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        alarm(static_cast<unsigned>(2 * WaitLimit.count()));
        _exit(body());
    }
    int status = 0;
    waitpid(watcher, &status, 0);
    kill(-watcher, SIGKILL);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int LeftByKilledProgram(const std::function<bool()>& start, int started) {
    return InWatcher([&] {
        int running[2];
        if (pipe2(running, O_CLOEXEC) != 0)
            return 3;
        const pid_t program = fork();
        if (program == 0) {
            (void)write(running[1], start() ? "r" : "-", 1);
            for (;;)
                pause();
        }
        // Without this the watcher's own write end would keep read from ever seeing end of file.
        close(running[1]);
        char said = 0;
        if (read(running[0], &said, 1) != 1 || said != 'r')
            return 4;
        kill(program, SIGKILL);
        // Reaped here so that ChildrenKilled does not count the program itself.
        waitpid(program, nullptr, 0);
        return ChildrenKilled(started) ? 0 : 1;
    });
}
