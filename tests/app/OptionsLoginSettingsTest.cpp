/*
 * Checks that a LoginStore built over OptionsLoginSettings reads and changes its values through
 * the Options object it was given. It also checks when a change reaches the ini file: the remember
 * flag is held in memory at first, while the proxy is on disk once its setter returns.
 */
#include "app/OptionsLoginSettings.h"
#include "login/LoginStore.h"
#include "settings/Options.h"

#include "ReadFile.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(OptionsLoginSettings, StoreKeepsItsSettingsInTheOptions) {
    TempFolder config;
    ScopedEnvironment xdg("XDG_CONFIG_HOME", config.Path());
    std::string mainFile = config.Path() + "/TalvrinOnlineTest/talvrin.ini";
    std::string baseUrl = "http://127.0.0.1:1";
    Options options;
    options.SetGameProxy("Dallas");
    LoginStore store(&baseUrl, std::make_unique<OptionsLoginSettings>(options));
    EXPECT_EQ(store.GameProxy(), "Dallas");

    EXPECT_TRUE(store.IsRememberLogin());
    store.SetRememberLogin(false);
    EXPECT_FALSE(store.IsRememberLogin());
    EXPECT_EQ(options.mainFile->GetString("options", "rememberlogin"), "false");
    EXPECT_FALSE(std::filesystem::exists(mainFile)) << "written later with the other options";

    store.SetGameProxy("Frankfurt");
    EXPECT_NE(ReadFile(mainFile).find("gameproxy=Frankfurt"), std::string::npos);
    store.ClearGameProxy();
    EXPECT_EQ(options.GetGameProxy(), "");
    // Clearing keeps the key and empties its value; the newline in the searched text proves that
    // nothing follows the equals sign.
    EXPECT_NE(ReadFile(mainFile).find("gameproxy=\n"), std::string::npos);
}

} // namespace
