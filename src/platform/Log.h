#pragma once
#include <string>

// A failure the player cannot see: one line on standard error. Callers say each thing once.
void LogLine(const std::string& text);
