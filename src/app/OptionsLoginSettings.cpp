/*
 * Forwards each call straight to the Options reference, which must outlive this object; nothing is
 * cached here, and the setters leave it to the caller to call Save.
 */
#include "app/OptionsLoginSettings.h"

#include "settings/Options.h"
#include "settings/Settings.h"

std::string OptionsLoginSettings::GetGameProxy() {
    return options_.GetGameProxy();
}

void OptionsLoginSettings::SetGameProxy(const std::string& name) {
    options_.SetGameProxy(name);
}

bool OptionsLoginSettings::IsRememberLogin() {
    return options_.ReadBool(Settings::RememberLogin);
}

void OptionsLoginSettings::SetRememberLogin(bool remember) {
    options_.WriteBool(Settings::RememberLogin, remember);
}

void OptionsLoginSettings::Save() {
    options_.Save();
}
