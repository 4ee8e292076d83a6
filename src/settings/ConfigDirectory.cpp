/*
 * Builds the settings path from the application-data path and a fixed folder name.
 */
#include "settings/ConfigDirectory.h"

#include "platform/Folders.h"

std::string GetConfigDirectory() {
    std::string appData = GetAppDataPath();
    return appData.empty() ? std::string() : appData + "/TalvrinOnlineTest";
}
