#pragma once
#include <string>

// The whole file, byte for byte; empty when it cannot be read.
std::string ReadFile(const std::string& path);
