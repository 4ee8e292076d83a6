#pragma once
#include "login/LoginSettings.h"

class Options;

// The login store's settings kept in the player's options (talvrin.ini, section "options").
class OptionsLoginSettings : public LoginSettings {
public:
    explicit OptionsLoginSettings(Options& options) : options_(options) {}

    std::string GetGameProxy() override;
    void SetGameProxy(const std::string& name) override;
    bool IsRememberLogin() override;
    void SetRememberLogin(bool remember) override;
    void Save() override;

private:
    Options& options_;
};
