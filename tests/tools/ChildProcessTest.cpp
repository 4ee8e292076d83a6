// What every starter of a test's or a benchmark's server relies on: a child ends with its parent.
#include "ChildProcess.h"
#include "OrphanWatcher.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

// The signal that ends a child with its parent is asked for after fork; a parent that ended in
// between sends none, so the child must see for itself that its parent is gone.
TEST(ChildProcess, AChildWhoseParentEndedBeforeItAskedEndsAtOnce) {
    constexpr int Survived = 42;
    const int result = InWatcher([] {
        int go[2];
        if (pipe(go) != 0)
            return 3;
        const pid_t parent = fork();
        if (parent == 0) {
            const pid_t self = getpid();
            if (fork() == 0) {
                char c = 0;
                (void)read(go[0], &c, 1);
                ChildProcess::EndWithParent(self);
                _exit(Survived);
            }
            _exit(0);
        }
        waitpid(parent, nullptr, 0);
        (void)write(go[1], "g", 1);
        int status = 0;
        wait(&status);
        return WIFEXITED(status) && WEXITSTATUS(status) == Survived ? 1 : 0;
    });
    EXPECT_EQ(result, 0) << "1: the child went on without its parent";
}
