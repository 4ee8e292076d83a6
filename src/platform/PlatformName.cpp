#include "platform/PlatformName.h"

std::string GetPlatformName() {
#ifdef _WIN32
    return "Windows";
#else
    return "Linux";
#endif
}
