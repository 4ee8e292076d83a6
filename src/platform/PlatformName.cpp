/*
 * Chooses the platform's name and executable suffix at compile time, through _WIN32 alone.
 */
#include "platform/PlatformName.h"

std::string GetPlatformName() {
#ifdef _WIN32
    return "Windows";
#else
    return "Linux";
#endif
}

std::string GetExecutableName(const std::string& program) {
#ifdef _WIN32
    return program + ".exe";
#else
    return program;
#endif
}
