#pragma once
#include "login/LoginSettings.h"
#include "login/LoginStore.h"

#include <string>

// A login store over settings in memory, for the protocol to reset.
struct TestLoginStore {
    struct Settings : LoginSettings {
        explicit Settings(const std::string& gameProxy) : gameProxy(gameProxy) {}
        std::string GetGameProxy() override { return gameProxy; }
        void SetGameProxy(const std::string& name) override { gameProxy = name; }
        bool IsRememberLogin() override { return true; }
        void SetRememberLogin(bool) override {}
        void Save() override { ++saves; }

        std::string gameProxy;
        int saves = 0;
    };

    explicit TestLoginStore(const std::string& gameProxy = "") : settings(gameProxy) {}

    Settings settings;
    std::string serviceUrl = "http://127.0.0.1:9";
    LoginStore store{&serviceUrl, &settings};
};
