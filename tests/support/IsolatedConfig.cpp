/*
 * Points the environment and the working folder at one temporary tree, and returns to the previous
 * working folder on destruction.
 */
#include "IsolatedConfig.h"

IsolatedConfig::IsolatedConfig()
    : home_("HOME", root_.File("home")), config_("XDG_CONFIG_HOME", root_.File("config")),
      data_("XDG_DATA_HOME", Data()), cache_("XDG_CACHE_HOME", root_.File("cache")), previousWorkingFolder_(std::filesystem::current_path()) {
    std::filesystem::create_directory(Home());
    std::filesystem::create_directory(WorkingFolder());
    std::filesystem::current_path(WorkingFolder());
}

IsolatedConfig::~IsolatedConfig() {
    // Runs before the members are destroyed, so the process has left the temporary tree when root_
    // goes.
    std::filesystem::current_path(previousWorkingFolder_);
}
