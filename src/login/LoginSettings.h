#pragma once
#include <string>

// The player's settings that the login store reads and writes: the chosen game proxy and the
// "Remember this account" box. Main hands the store an adapter over its options.
class LoginSettings {
public:
    virtual ~LoginSettings() = default;
    // Empty when no proxy is chosen.
    virtual std::string GetGameProxy() = 0;
    virtual void SetGameProxy(const std::string& name) = 0;
    // True when the player never answered.
    virtual bool IsRememberLogin() = 0;
    // Kept in memory; written with the next Save.
    virtual void SetRememberLogin(bool remember) = 0;
    virtual void Save() = 0;
};
