/*
 * Implements LoginSettings on public fields, so a test can set values beforehand and read
 * afterwards what was stored.
 */
#pragma once
#include "login/LoginSettings.h"

#include <optional>
#include <string>

// Settings in memory, counting saves.
class FakeLoginSettings : public LoginSettings {
public:
    FakeLoginSettings() = default;
    explicit FakeLoginSettings(const std::string& gameProxy) : gameProxy(gameProxy) {}

    std::string GetGameProxy() override { return gameProxy; }
    void SetGameProxy(const std::string& name) override { gameProxy = name; }
    // Unset reads as true; the optional field lets a test tell a choice never stored from a stored
    // true.
    bool IsRememberLogin() override { return rememberLogin.value_or(true); }
    void SetRememberLogin(bool remember) override { rememberLogin = remember; }
    void Save() override { ++saves; }

    std::string gameProxy;
    std::optional<bool> rememberLogin;
    int saves = 0;
};
