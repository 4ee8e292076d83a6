#pragma once
#include <string>

// The folder of talvrin.ini, containers.ini, sessions.ini and the minimap files: the user's
// application-data folder followed by "/TalvrinOnlineTest". Empty when there is no
// application-data folder, so that nothing lands at the filesystem root. Does not create it.
std::string GetConfigDirectory();
