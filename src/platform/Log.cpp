#include "platform/Log.h"

#include <cstdio>

void LogFailure(const std::string& what, const std::string& detail) {
    std::string line = "Talvrin: " + what;
    if (!detail.empty())
        line += ": " + detail;
    line += '\n';
    // One write, so that lines of different threads do not interleave.
    std::fwrite(line.data(), 1, line.size(), stderr);
}
