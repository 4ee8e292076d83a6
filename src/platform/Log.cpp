#include "platform/Log.h"

#include <cstdio>

void LogFailure(const std::string& what, const std::string& detail) {
    std::string line = "Talvrin: " + what + (detail.empty() ? "" : ": " + detail) + '\n';
    // One write, so that lines of different threads do not interleave.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}
