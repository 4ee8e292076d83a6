/*
 * Runs the login screen's web requests and turns their outcomes into records the screen reads. A
 * request method marks its record as running, drops the previous transfer of that kind and starts
 * a new one, whose callback only parks a result in the matching Pending. OnUpdate polls the
 * transfers, moves parked results into the records and emits the signal, so it must be called
 * regularly for results to appear. The caller chains the steps: a login yields the session token
 * that the character and ticket requests take.
 */
#include "login/LoginStore.h"

#include "login/LoginSettings.h"
#include "login/SessionTokens.h"
#include "login/WebService.h"
#include "platform/SystemClock.h"

namespace {

// Counted from the start of the last fetch, not from its end.
constexpr int64_t StatusRefreshSeconds = 300;

// `codeAsked`: the service had asked for a code before this attempt, so the multi-factor dialog
// stays open after any failure of it.
LoginRequestStatus LoginResult(const LoginRequest& request, bool remember, bool codeAsked,
                               LoginResponse response) {
    LoginRequestStatus result;
    result.loginName = request.loginName;
    result.password = request.password;
    result.remember = remember;
    // A token wins over an error. With neither, the state stays RequestIdle.
    if (response.sessionToken) {
        result.state = RequestSucceeded;
        result.sessionToken = *response.sessionToken;
    } else if (response.error) {
        result.state = RequestFailed;
        result.error = *response.error;
    }
    // The password is kept only while the multi-factor dialog may repeat the login with it:
    // after the service asked for a code, or after any attempt the dialog made.
    bool retryMayFollow = result.state == RequestFailed &&
                          (codeAsked || request.authenticator || result.error == LoginError::MissingAuthenticator);
    // A first login failing with "unknown" loses its password here; one failing with
    // "missing_authenticator" keeps it, and so does a retry whose code was wrong. Success always
    // clears it.
    if (!retryMayFollow)
        result.password.clear();
    return result;
}

// The token is stored beside the list because OnGetCharacters has already cleared the login record
// that held it.
LoginCharactersStatus CharactersResult(const std::string& sessionToken, CharactersResponse response) {
    LoginCharactersStatus result;
    if (response.error) {
        result.state = RequestFailed;
        result.error = *response.error;
    } else {
        result.state = RequestSucceeded;
        result.sessionToken = sessionToken;
        result.characters = std::move(response);
    }
    return result;
}

// The reply does not name its world, so the one from the request is kept with the ticket.
LoginTicketStatus TicketResult(const std::string& world, TicketResponse response) {
    LoginTicketStatus result;
    if (response.error) {
        result.state = RequestFailed;
        result.error = *response.error;
    } else {
        result.state = RequestSucceeded;
        result.ticket = std::move(response);
        result.world = world;
    }
    return result;
}

// Takes the result of an ended request, once.
template <typename T> std::optional<T> Take(std::optional<T>& result) {
    std::optional<T> taken = std::move(result);
    // Moving from an optional leaves it engaged with a moved-from value; without the reset the
    // same result would be taken again on the next update.
    result.reset();
    return taken;
}

} // namespace

// Assigning a fresh record also wipes the password and token, and covers fields added later.
void LoginRequestStatus::Clear() {
    *this = LoginRequestStatus{};
}

void LoginCharactersStatus::Clear() {
    *this = LoginCharactersStatus{};
}

void LoginTicketStatus::Clear() {
    *this = LoginTicketStatus{};
}

// The delegated constructor uses the raw pointer while the parameter still owns the settings;
// ownership moves to the member only afterwards.
LoginStore::LoginStore(const std::string* serviceBaseUrl, std::unique_ptr<LoginSettings> settings)
    : LoginStore(serviceBaseUrl, settings.get()) {
    ownedSettings_ = std::move(settings);
}

// `settings` must not be null, as it is read at once, and must outlive the store when passed raw.
// The service address is kept as a pointer and read anew for each request.
LoginStore::LoginStore(const std::string* serviceBaseUrl, LoginSettings* settings, std::string statusPage)
    : serviceBaseUrl_(serviceBaseUrl), statusPage_(std::move(statusPage)), settings_(settings),
      sessions_(std::make_unique<SessionTokens>()), gameProxy_(settings->GetGameProxy()) {}

// Defined here, where SessionTokens and LoginSettings are complete types, as their unique_ptr
// members need for deletion.
LoginStore::~LoginStore() = default;

// Aborts first, while the id is still known. Clearing the Pending also discards a result that has
// arrived but was not yet taken.
template <typename Result> void LoginStore::Drop(Pending<Result>& pending) {
    transfers_.Abort(pending.transfer);
    pending = {};
}

void LoginStore::OnLogin(std::string loginName, std::string password, std::string code, bool remember) {
    if (login_.state == RequestRunning)
        return;
    // The record is not cleared here, as its old password is the mark that `codeAsked` reads
    // below.
    login_.state = RequestRunning;
    characters_.Clear();
    ticket_.Clear();
    // Only a login after a code request keeps its password: a retry from the dialog.
    bool codeAsked = !login_.password.empty();
    LoginRequest request{std::move(loginName), std::move(password), std::nullopt};
    if (!code.empty())
        request.authenticator = AuthenticatorResponse{"TOTP", std::move(code)};
    Drop(loginRequest_);
    loginRequest_.transfer = WebService::Login(
        transfers_, *serviceBaseUrl_, request, [this, request, remember, codeAsked](LoginResponse response) {
            loginRequest_.result = LoginResult(request, remember, codeAsked, std::move(response));
        });
    signal.Emit();
}

void LoginStore::OnGetCharacters(std::string sessionToken) {
    if (characters_.state == RequestRunning)
        return;
    // `sessionToken` is a parameter by value, so it survives this even when the caller passed the
    // login record's own token.
    login_.Clear();
    characters_.Clear();
    characters_.state = RequestRunning;
    Drop(charactersRequest_);
    charactersRequest_.transfer = WebService::GetCharacters(
        transfers_, *serviceBaseUrl_, sessionToken, [this, sessionToken](CharactersResponse response) {
            charactersRequest_.result = CharactersResult(sessionToken, std::move(response));
        });
    signal.Emit();
}

// The character's name is not used. Unlike OnLogin, this leaves the character list in place.
void LoginStore::OnGetCharacterTicket(std::string sessionToken, int characterId, std::string,
                                      std::string world) {
    if (ticket_.state == RequestRunning)
        return;
    login_.Clear();
    ticket_.state = RequestRunning;
    TicketRequest request{characterId, world};
    Drop(ticketRequest_);
    ticketRequest_.transfer = WebService::GetTicket(
        transfers_, *serviceBaseUrl_, sessionToken, request, [this, world](TicketResponse response) {
            ticketRequest_.result = TicketResult(world, std::move(response));
        });
    signal.Emit();
}

void LoginStore::OnUpdate() {
    int64_t now = SystemUnixMilliseconds() / 1000;
    // `lastStatusFetch_` starts at 0, so the first update fetches at once; after a fetch at second
    // 1000 the next one starts at 1300.
    if (now >= lastStatusFetch_ + StatusRefreshSeconds) {
        // Both are dropped together, so that a status text is never paired with landing data from
        // another round.
        Drop(statusPageRequest_);
        Drop(landingRequest_);
        statusPageRequest_.transfer =
            WebService::GetServerStatus(transfers_, statusPage_, [this](std::string text) {
                statusPageRequest_.result = std::move(text);
            });
        landingRequest_.transfer =
            WebService::GetLanding(transfers_, *serviceBaseUrl_, [this](LandingData landing) {
                landingRequest_.result = std::move(landing);
            });
        lastStatusFetch_ = now;
    }
    transfers_.Poll();
    // Published only once both have ended; one that arrives early waits in its Pending.
    if (statusPageRequest_.result && landingRequest_.result) {
        status_.serverStatus = std::move(*Take(statusPageRequest_.result));
        if (status_.serverStatus.size() > LoginStatus::MaxServerStatus)
            status_.serverStatus.resize(LoginStatus::MaxServerStatus);
        status_.landing = std::move(*Take(landingRequest_.result));
        status_.landing.loaded = true;
        signal.Emit();
    }
    if (auto login = Take(loginRequest_.result)) {
        login_ = std::move(*login);
        // Only a successful login with the box ticked is stored, under its login name.
        if (login_.state == RequestSucceeded && login_.remember)
            sessions_->Set(login_.loginName, login_.sessionToken);
        signal.Emit();
    }
    if (auto characters = Take(charactersRequest_.result)) {
        characters_ = std::move(*characters);
        signal.Emit();
    }
    if (auto ticket = Take(ticketRequest_.result)) {
        ticket_ = std::move(*ticket);
        signal.Emit();
    }
}

// Gives up the ticket, fetched or still on its way; the login and character records stay.
void LoginStore::Reset() {
    ticket_.Clear();
    Drop(ticketRequest_);
    signal.Emit();
}

// Without the drop, a late reply would fill the cleared record again. Clearing also wipes the
// password, so the next OnLogin counts as a first attempt.
void LoginStore::CancelLogin() {
    Drop(loginRequest_);
    login_.Clear();
    signal.Emit();
}
// Acknowledges a result but keeps the password, by which OnLogin recognises the dialog's retry.
void LoginStore::ClearLogin() {
    login_.state = RequestIdle;
    login_.error.clear();
    login_.detail.clear();
    signal.Emit();
}

// The list and its session token stay; only the outcome is marked as handled.
void LoginStore::ClearCharacters() {
    characters_.state = RequestIdle;
    characters_.error.clear();
    signal.Emit();
}

// A ticket in hand counts as busy even after its state went back to RequestIdle, until the record
// is cleared or replaced.
bool LoginStore::IsIdle() const {
    return login_.state != RequestRunning && characters_.state != RequestRunning &&
           ticket_.state != RequestRunning && !ticket_.ticket;
}

bool LoginStore::IsRememberLogin() const {
    return settings_->IsRememberLogin();
}

void LoginStore::SetRememberLogin(bool remember) {
    settings_->SetRememberLogin(remember);
}

void LoginStore::SetGameProxy(std::string name) {
    // An unchanged name causes neither a save nor a signal.
    if (name == gameProxy_)
        return;
    gameProxy_ = std::move(name);
    settings_->SetGameProxy(gameProxy_);
    // This also writes a remember choice that SetRememberLogin has so far only kept in memory.
    settings_->Save();
    signal.Emit();
}

void LoginStore::ClearGameProxy() {
    SetGameProxy({});
}

void LoginStore::ForgetAccount(int index) {
    // A copy of the list, so the entry handed to Remove stays valid while the stored sessions
    // change. An index outside it removes nothing.
    std::vector<SessionEntry> accounts = sessions_->List();
    if (index >= 0 && static_cast<size_t>(index) < accounts.size())
        sessions_->Remove(accounts[index]);
    signal.Emit();
}
