#include "platform/Log.h"

#include <cstdio>

void LogLine(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}
