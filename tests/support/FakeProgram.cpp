/*
 * Writes an executable script into a temporary folder and puts that folder ahead of the existing
 * PATH.
 */
#include "FakeProgram.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

FakeProgram::FakeProgram(const std::string& name, const std::string& body)
    : path_("PATH", folder_.Path() + ":" + std::getenv("PATH")) {
    const std::string script = folder_.File(name);
    std::ofstream(script) << "#!/bin/sh\necho $$ > " << folder_.File("pid") << "\n" << body;
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
}

pid_t FakeProgram::Pid() const {
    pid_t pid = -1;
    // A missing or still empty file leaves pid at -1.
    std::ifstream(folder_.File("pid")) >> pid;
    return pid;
}
