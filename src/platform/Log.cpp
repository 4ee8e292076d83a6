#include "platform/Log.h"

#include <cstdio>

void LogLine(const std::string& text) {
    std::string line = text + '\n';
    // One write, so that lines of different threads do not interleave.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void LogFailure(const std::string& what, const std::string& detail) {
    LogLine(detail.empty() ? "Talvrin: " + what : "Talvrin: " + what + ": " + detail);
}
