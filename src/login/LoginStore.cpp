#include "login/LoginStore.h"

#include "login/DetachedTask.h"
#include "login/LoginSettings.h"
#include "login/OptionsLoginSettings.h"
#include "login/SessionTokens.h"
#include "login/WebService.h"
#include "platform/SystemClock.h"

#include <chrono>
#include <thread>

namespace {

constexpr int64_t kStatusRefreshSeconds = 300;

LoginRequestStatus RunLogin(const std::string& baseUrl, const LoginRequest& request, bool remember) {
    LoginRequestStatus result;
    result.loginName = request.loginName;
    result.password = request.password;
    result.remember = remember;
    LoginResponse response = WebService::Login(baseUrl, request);
    if (response.sessionToken) {
        result.state = kRequestSucceeded;
        result.sessionToken = *response.sessionToken;
    } else if (response.error) {
        result.state = kRequestFailed;
        result.error = *response.error;
    }
    // The password is kept only while the multi-factor dialog may repeat the login with it:
    // after the service asked for a code, or after an attempt that already carried one.
    bool retryMayFollow = result.state == kRequestFailed &&
                          (request.authenticator || result.error == LoginError::kMissingAuthenticator);
    if (!retryMayFollow)
        result.password.clear();
    return result;
}

LoginCharactersStatus RunGetCharacters(const std::string& baseUrl, const std::string& sessionToken) {
    LoginCharactersStatus result;
    CharactersResponse response = WebService::GetCharacters(baseUrl, sessionToken);
    if (response.error) {
        result.state = kRequestFailed;
        result.error = *response.error;
    } else {
        result.state = kRequestSucceeded;
        result.sessionToken = sessionToken;
        result.characters = std::move(response);
    }
    return result;
}

LoginTicketStatus RunGetTicket(const std::string& baseUrl, const std::string& sessionToken,
                               const TicketRequest& request) {
    LoginTicketStatus result;
    TicketResponse response = WebService::GetTicket(baseUrl, sessionToken, request);
    if (response.error) {
        result.state = kRequestFailed;
        result.error = *response.error;
    } else {
        result.state = kRequestSucceeded;
        result.ticket = std::move(response);
        result.world = request.world;
    }
    return result;
}

LoginStatus RunGetStatus(const std::string& baseUrl, const std::string& statusPage) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    LoginStatus status;
    status.serverStatus = WebService::GetServerStatus(statusPage);
    status.landing = WebService::GetLanding(baseUrl);
    return status;
}

// Takes a finished result without waiting; an empty or unfinished future gives nothing.
template <typename T> std::optional<T> TakeIfReady(std::future<T>& future) {
    if (!future.valid() || future.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return std::nullopt;
    return future.get();
}

} // namespace

void LoginRequestStatus::Clear() {
    *this = LoginRequestStatus{};
}

void LoginCharactersStatus::Clear() {
    *this = LoginCharactersStatus{};
}

void LoginTicketStatus::Clear() {
    *this = LoginTicketStatus{};
}

LoginStore::LoginStore(const std::string* serviceBaseUrl, Options* options)
    : LoginStore(serviceBaseUrl, std::make_unique<OptionsLoginSettings>(*options)) {}

LoginStore::LoginStore(const std::string* serviceBaseUrl, std::unique_ptr<LoginSettings> settings)
    : LoginStore(serviceBaseUrl, settings.get()) {
    ownedSettings_ = std::move(settings);
}

LoginStore::LoginStore(const std::string* serviceBaseUrl, LoginSettings* settings, std::string statusPage)
    : serviceBaseUrl_(serviceBaseUrl), statusPage_(std::move(statusPage)), settings_(settings),
      sessions_(std::make_unique<SessionTokens>()), gameProxy_(settings->GetGameProxy()) {}

LoginStore::~LoginStore() = default;

// The tasks copy the base address: a detached request may outlive everything at exit.

void LoginStore::OnLogin(std::string loginName, std::string password, std::string code, bool remember) {
    if (login_.state == kRequestRunning)
        return;
    login_.state = kRequestRunning;
    characters_.Clear();
    ticket_.Clear();
    LoginRequest request{std::move(loginName), std::move(password), std::nullopt};
    if (!code.empty())
        request.authenticator = AuthenticatorResponse{"TOTP", std::move(code)};
    loginFuture_ = RunDetached([baseUrl = *serviceBaseUrl_, request = std::move(request), remember] {
        return RunLogin(baseUrl, request, remember);
    });
    signal.Emit();
}

void LoginStore::OnGetCharacters(std::string sessionToken) {
    if (characters_.state == kRequestRunning)
        return;
    login_.Clear();
    characters_.Clear();
    characters_.state = kRequestRunning;
    charactersFuture_ = RunDetached([baseUrl = *serviceBaseUrl_, token = std::move(sessionToken)] {
        return RunGetCharacters(baseUrl, token);
    });
    signal.Emit();
}

void LoginStore::OnGetCharacterTicket(std::string sessionToken, int characterId, std::string, std::string world) {
    if (ticket_.state == kRequestRunning)
        return;
    login_.Clear();
    ticket_.state = kRequestRunning;
    TicketRequest request{characterId, std::move(world)};
    ticketFuture_ = RunDetached([baseUrl = *serviceBaseUrl_, token = std::move(sessionToken), request] {
        return RunGetTicket(baseUrl, token, request);
    });
    signal.Emit();
}

void LoginStore::OnUpdate() {
    int64_t now = SystemUnixMilliseconds() / 1000;
    if (now >= lastStatusFetch_ + kStatusRefreshSeconds) {
        statusFuture_ = RunDetached([baseUrl = *serviceBaseUrl_, statusPage = statusPage_] {
            return RunGetStatus(baseUrl, statusPage);
        });
        lastStatusFetch_ = now;
    }
    if (auto status = TakeIfReady(statusFuture_)) {
        status_ = std::move(*status);
        status_.landing.loaded = true;
        signal.Emit();
    }
    if (auto login = TakeIfReady(loginFuture_)) {
        login_ = std::move(*login);
        if (login_.state == kRequestSucceeded && login_.remember)
            sessions_->Set(login_.loginName, login_.sessionToken);
        signal.Emit();
    }
    if (auto characters = TakeIfReady(charactersFuture_)) {
        characters_ = std::move(*characters);
        signal.Emit();
    }
    if (auto ticket = TakeIfReady(ticketFuture_)) {
        ticket_ = std::move(*ticket);
        signal.Emit();
    }
}

void LoginStore::Reset() {
    ticket_.Clear();
    ticketFuture_ = {};
    signal.Emit();
}

void LoginStore::CancelLogin() {
    loginFuture_ = {};
    login_.Clear();
    signal.Emit();
}

void LoginStore::ClearLogin() {
    login_.state = kRequestIdle;
    login_.error.clear();
    login_.detail.clear();
    signal.Emit();
}

void LoginStore::ClearCharacters() {
    characters_.state = kRequestIdle;
    characters_.error.clear();
    signal.Emit();
}

bool LoginStore::IsIdle() const {
    return login_.state != kRequestRunning && characters_.state != kRequestRunning &&
           ticket_.state != kRequestRunning && !ticket_.ticket;
}

bool LoginStore::IsRememberLogin() const {
    return settings_->IsRememberLogin();
}

void LoginStore::SetRememberLogin(bool remember) {
    settings_->SetRememberLogin(remember);
}

void LoginStore::SetGameProxy(std::string name) {
    if (name == gameProxy_)
        return;
    gameProxy_ = std::move(name);
    settings_->SetGameProxy(gameProxy_);
    settings_->Save();
    signal.Emit();
}

void LoginStore::ClearGameProxy() {
    SetGameProxy({});
}

void LoginStore::ForgetAccount(int index) {
    std::vector<SessionEntry> accounts = sessions_->List();
    if (index >= 0 && static_cast<size_t>(index) < accounts.size())
        sessions_->Remove(accounts[index]);
    signal.Emit();
}
