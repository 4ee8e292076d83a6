/*
 * Checks where the configuration directory lands when XDG_CONFIG_HOME is set, and that it is empty
 * without that variable and HOME.
 */
#include "settings/ConfigDirectory.h"

#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ConfigDirectory, IsBelowTheApplicationDataFolder) {
    ScopedEnvironment xdg("XDG_CONFIG_HOME", "/x/conf");
    EXPECT_EQ(GetConfigDirectory(), "/x/conf/TalvrinOnlineTest");
}

TEST(ConfigDirectory, IsEmptyRatherThanBelowTheRoot) {
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path("/");
    ScopedEnvironment xdg("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnvironment home("HOME", std::nullopt);
    EXPECT_EQ(GetConfigDirectory(), "");
    // The working directory belongs to the whole process, so later tests need it put back.
    std::filesystem::current_path(previous);
}
