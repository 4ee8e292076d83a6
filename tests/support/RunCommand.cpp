/*
 * Runs a command through popen and decodes its wait status.
 */
#include "RunCommand.h"

#include <cstdio>
#include <sys/wait.h>

int RunCommand(const std::string& command, std::string* output) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    size_t got;
    // Read to the end even without `output`, so the command never blocks on a full pipe.
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        if (output)
            output->append(buffer, got);
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
