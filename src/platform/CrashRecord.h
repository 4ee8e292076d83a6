#pragma once
#include <optional>
#include <string>

// A fatal signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) writes "signal N" into the file
// at path, using async-signal-safe calls only, and then goes on to the handler that was there
// before (or the default, which ends the process). One recorder at a time: false when one is
// armed already or the path does not fit.
bool ArmCrashRecord(const std::string& path);
// Puts the previous handlers back.
void DisarmCrashRecord();
// Whether a record was left at path, and its signal number (0 when it cannot be read); the
// record is removed.
std::optional<int> TakeCrashRecord(const std::string& path);
// "SIGSEGV" and the like; "signal N" for others, "unknown signal" for 0.
std::string SignalName(int signal);
