#pragma once
#include "DevServer.h"
#include "login/WebService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

// Tests against the development server's login service over loopback: one server per test
// program, emptied of scripts, sessions and recorded requests before each test.
class ServiceTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        WebService::GlobalInit();
        if (!server_)
            server_ = std::make_unique<DevServer>();
    }
    void SetUp() override { server_->Control("web/reset"); }

    static DevServer& Server() { return *server_; }
    static std::string BaseUrl() { return server_->BaseUrl(); }
    // The next request to `script["path"]` gets this reply (status, body, body_size, headers, delay).
    static void Script(const nlohmann::json& script) { server_->Control("web/script", script.dump()); }
    // Every service request received so far: method, path, headers (lower-case names), body.
    static nlohmann::json Requests() {
        return nlohmann::json::parse(server_->Control("web/requests"))["requests"];
    }
    // A valid session of that account, made without a login.
    static std::string Session(const std::string& loginName) {
        nlohmann::json args{{"login_name", loginName}};
        return nlohmann::json::parse(server_->Control("web/session", args.dump()))["token"];
    }

private:
    static inline std::unique_ptr<DevServer> server_;
};
