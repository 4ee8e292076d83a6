#pragma once
#include "FakeLoginSettings.h"
#include "login/LoginStore.h"

#include <string>

// A login store over settings in memory, for the protocol to reset.
struct TestLoginStore {
    explicit TestLoginStore(const std::string& gameProxy = "") : settings(gameProxy) {}

    FakeLoginSettings settings;
    std::string serviceUrl = "http://127.0.0.1:9";
    LoginStore store{&serviceUrl, &settings};
};
