#pragma once
#include "ScopedEnvironment.h"
#include "TempFolder.h"

#include <filesystem>
#include <string>

// For the life of the object the client sees fresh folders of its own: an empty home, an
// empty configuration folder ($XDG_CONFIG_HOME), an empty data folder ($XDG_DATA_HOME), a cache
// folder for the libraries ($XDG_CACHE_HOME) and an empty working folder.
class IsolatedConfig {
public:
    IsolatedConfig();
    ~IsolatedConfig();
    IsolatedConfig(const IsolatedConfig&) = delete;
    IsolatedConfig& operator=(const IsolatedConfig&) = delete;

    std::string Home() const { return root_.File("home"); }
    // $XDG_CONFIG_HOME, the application-data folder.
    std::string AppData() const { return root_.File("config"); }
    // Where talvrin.ini and its neighbours live.
    std::string ConfigFolder() const { return AppData() + "/TalvrinOnlineTest"; }
    // $XDG_DATA_HOME, where updates are staged.
    std::string Data() const { return root_.File("data"); }
    std::string WorkingFolder() const { return root_.File("work"); }

private:
    TempFolder root_;
    ScopedEnvironment home_;
    ScopedEnvironment config_;
    ScopedEnvironment data_;
    ScopedEnvironment cache_;
    std::filesystem::path previousWorkingFolder_;
};
