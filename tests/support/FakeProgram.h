#pragma once
#include "ScopedEnvironment.h"
#include "TempFolder.h"

#include <string>
#include <sys/types.h>

// A stand-in for a program the code under test starts by name (Xvfb, python3), first on PATH for
// the life of the object: a shell script that writes its process id to a file and goes on with
// the body.
class FakeProgram {
public:
    FakeProgram(const std::string& name, const std::string& body);

    // The script's process id once it has started, -1 before.
    pid_t Pid() const;

private:
    TempFolder folder_;
    ScopedEnvironment path_;
};
