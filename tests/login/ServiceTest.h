#pragma once
#include "DevServer.h"
#include "login/WebService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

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

// Runs one web-service call to its end, polling as the frames would, and answers its result.
// `start` gets the transfers and the callback to hand to the call.
template <typename Response, typename Start> Response Await(Start start) {
    WebTransfers transfers;
    std::optional<Response> result;
    start(transfers, [&](Response response) { result = std::move(response); });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!result && std::chrono::steady_clock::now() < deadline) {
        transfers.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(result) << "the call never ended";
    return result ? std::move(*result) : Response{};
}

// The web service's calls, each awaited.
namespace Awaited {

inline LoginResponse Login(const std::string& baseUrl, const LoginRequest& request) {
    return Await<LoginResponse>(
        [&](WebTransfers& transfers, auto done) { WebService::Login(transfers, baseUrl, request, done); });
}

inline CharactersResponse GetCharacters(const std::string& baseUrl, const std::string& sessionToken) {
    return Await<CharactersResponse>([&](WebTransfers& transfers, auto done) {
        WebService::GetCharacters(transfers, baseUrl, sessionToken, done);
    });
}

inline TicketResponse GetTicket(const std::string& baseUrl, const std::string& sessionToken,
                                const TicketRequest& request) {
    return Await<TicketResponse>([&](WebTransfers& transfers, auto done) {
        WebService::GetTicket(transfers, baseUrl, sessionToken, request, done);
    });
}

inline LandingData GetLanding(const std::string& baseUrl) {
    return Await<LandingData>(
        [&](WebTransfers& transfers, auto done) { WebService::GetLanding(transfers, baseUrl, done); });
}

inline std::string GetServerStatus(const std::string& address) {
    return Await<std::string>(
        [&](WebTransfers& transfers, auto done) { WebService::GetServerStatus(transfers, address, done); });
}

} // namespace Awaited
