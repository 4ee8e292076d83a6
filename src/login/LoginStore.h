#pragma once
#include "login/LoginServiceRecords.h"
#include "login/ServiceAddress.h"
#include "login/WebTransfers.h"
#include "stores/ChangeSignal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class LoginSettings;
class SessionTokens;

// Request states shared by the records below. Consumers set a finished state back to RequestIdle
// once they have acted on it, so that each result is acted on once.
enum LoginRequestState : int32_t {
    RequestIdle = 0,
    RequestRunning = 1,
    RequestFailed = 2,
    RequestSucceeded = 3,
};

struct LoginStatus {
    // The status page's text, cut after MaxServerStatus bytes (the notification box shows a few
    // lines); empty when it could not be fetched.
    static constexpr size_t MaxServerStatus = 4096;
    std::string serverStatus;
    LandingData landing;
};

struct LoginRequestStatus {
    int32_t state = RequestIdle;
    std::string loginName;
    // Kept only while a multi-factor retry may still need it.
    std::string password;
    std::string sessionToken;
    std::string error;
    std::string detail;
    bool remember = false;

    void Clear();
};

struct LoginCharactersStatus {
    int32_t state = RequestIdle;
    std::string sessionToken;
    std::optional<CharactersResponse> characters;
    std::optional<TicketResponse> reserved;
    std::string error;

    void Clear();
};

struct LoginTicketStatus {
    int32_t state = RequestIdle;
    std::optional<TicketResponse> ticket;
    std::optional<std::string> error;
    std::optional<std::string> world;

    void Clear();
};

// The login screen's one way to the login web service. Its requests are transfers of its own,
// driven by OnUpdate on the main thread; a dropped request is aborted at once, and destroying
// the store aborts every request still running.
class LoginStore {
public:
    // Main's store, owning the settings (Main's live in its options). The address is not owned.
    LoginStore(const std::string* serviceBaseUrl, std::unique_ptr<LoginSettings> settings);
    // `statusPage` is the status page's address; tests point it at a local server.
    LoginStore(const std::string* serviceBaseUrl, LoginSettings* settings,
               std::string statusPage = GetServerStatusPage());
    ~LoginStore();
    LoginStore(const LoginStore&) = delete;
    LoginStore& operator=(const LoginStore&) = delete;

    ChangeSignal signal;

    void OnLogin(std::string loginName, std::string password, std::string code, bool remember);
    void OnGetCharacters(std::string sessionToken);
    // `world`: the world as the service named it (CharacterEntry::worldId), sent back unchanged.
    void OnGetCharacterTicket(std::string sessionToken, int characterId, std::string characterName,
                              std::string world);
    void OnUpdate();
    void Reset();
    void CancelLogin();
    void ClearLogin();
    void ClearCharacters();
    bool IsIdle() const;
    bool IsRememberLogin() const;
    void SetRememberLogin(bool remember);
    void SetGameProxy(std::string name);
    void ClearGameProxy();
    // Forgets the saved account at that index of the sessions list; emits in every case.
    void ForgetAccount(int index);

    const LoginStatus& Status() const { return status_; }
    // The consumers write the request states back to idle through these.
    LoginRequestStatus& Login() { return login_; }
    LoginCharactersStatus& Characters() { return characters_; }
    LoginTicketStatus& Ticket() { return ticket_; }
    const std::string& GameProxy() const { return gameProxy_; }
    SessionTokens& Sessions() { return *sessions_; }

private:
    // A request of one kind: its transfer while it runs, its result once it has ended.
    template <typename Result> struct Pending {
        WebTransfers::Id transfer = 0;
        std::optional<Result> result;
    };
    template <typename Result> void Drop(Pending<Result>& pending);

    const std::string* serviceBaseUrl_;
    std::string statusPage_;
    std::unique_ptr<LoginSettings> ownedSettings_;
    LoginSettings* settings_;
    std::unique_ptr<SessionTokens> sessions_;
    LoginStatus status_;
    LoginRequestStatus login_;
    LoginCharactersStatus characters_;
    LoginTicketStatus ticket_;
    std::string gameProxy_;
    Pending<std::string> statusPageRequest_;
    Pending<LandingData> landingRequest_;
    Pending<LoginRequestStatus> loginRequest_;
    Pending<LoginCharactersStatus> charactersRequest_;
    Pending<LoginTicketStatus> ticketRequest_;
    int64_t lastStatusFetch_ = 0;
    // Declared last, so that its transfers end before anything their callbacks would touch.
    WebTransfers transfers_;
};
