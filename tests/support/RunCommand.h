#pragma once
#include <string>

// Runs a shell command line, keeping its standard output when asked; returns its exit status,
// -1 when it could not run or did not exit.
int RunCommand(const std::string& command, std::string* output = nullptr);
