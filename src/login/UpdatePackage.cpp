/*
 * Builds the address of a version's archive. The host part already ends in "/", so version 475
 * continues it with "475/talvrin_475_", the platform and ".zip".
 */
#include "login/UpdatePackage.h"

#include "login/ServiceAddress.h"
#include "platform/PlatformName.h"

#include <cctype>

std::string UpdatePackageAddress(int version) {
    std::string platform = GetPlatformName();
    for (char& c : platform)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string number = std::to_string(version);
    return GetDownloadHost() + number + "/talvrin_" + number + "_" + platform + ".zip";
}
