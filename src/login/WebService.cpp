#include "login/WebService.h"

#include "app/Constants.h"
#include "login/LoginServiceJson.h"
#include "platform/PlatformName.h"

#include <curl/curl.h>

#include <optional>
#include <vector>

namespace {

constexpr long kTimeoutSeconds = 10;
constexpr long kMaxRedirects = 3;

struct Reply {
    bool transportOk = false;
    long status = 0;
    std::string body;
};

// Checked before every request libcurl sends, so a redirect to plain http on another host is
// refused before any header or body goes out.
int CheckAddressBeforeRequest(void* handle, char*, char*, int, int) {
    char* url = nullptr;
    curl_easy_getinfo(static_cast<CURL*>(handle), CURLINFO_EFFECTIVE_URL, &url);
    return url && IsAllowedServiceAddress(url) ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
}

// `userAgent` must outlive the transfer. No static text here: a request that is still running
// when the program exits must not touch objects that exit destroys.
void SetupHandle(CURL* curl, const std::string& userAgent) {
    curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WebService::WriteCallback);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, kTimeoutSeconds * 1000);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, CheckAddressBeforeRequest);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, curl);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Worker threads: time-outs must not rely on signals.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
}

Reply Perform(const std::string& url, const std::vector<std::string>& headers,
              const std::string* postBody = nullptr) {
    Reply reply;
    if (!IsAllowedServiceAddress(url))
        return reply;
    CURL* curl = curl_easy_init();
    if (!curl)
        return reply;
    std::string userAgent = "Talvrin Online (" + std::to_string(ClientVersion) + ") (" + GetPlatformName() + ")";
    SetupHandle(curl, userAgent);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_slist* headerList = nullptr;
    for (const std::string& header : headers) {
        if (curl_slist* grown = curl_slist_append(headerList, header.c_str()))
            headerList = grown;
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
    if (postBody) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
    }
    reply.transportOk = curl_easy_perform(curl) == CURLE_OK;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headerList);
    return reply;
}

bool IsSuccess(const Reply& reply) {
    return reply.transportOk && reply.status < 300;
}

// How a service call reads a 403 and a 5xx reply: a fixed code, or (null) the body's own code.
struct StatusRules {
    const char* forbidden;
    const char* serverError;
};

// The error code of a reply, or nothing when the reply is a success to be parsed.
std::optional<std::string> ReplyError(const Reply& reply, StatusRules rules) {
    const char* fixed = nullptr;
    if (!reply.transportOk)
        fixed = LoginError::kNetwork;
    else if (reply.status == 429)
        fixed = LoginError::kRateLimit;
    else if (reply.status == 403)
        fixed = rules.forbidden;
    else if (reply.status >= 500)
        fixed = rules.serverError;
    else if (IsSuccess(reply))
        return std::nullopt;
    return fixed ? std::string(fixed) : ParseErrorResponse(reply.body);
}

// A token goes into a header as it is, so only printable ASCII without spaces may be sent.
bool IsSendableToken(const std::string& token) {
    for (unsigned char c : token) {
        if (c < 0x21 || c > 0x7e)
            return false;
    }
    return true;
}

const StatusRules kLoginRules{nullptr, LoginError::kInternal};
const StatusRules kCharactersRules{LoginError::kAuthentication, nullptr};
const StatusRules kTicketRules{nullptr, LoginError::kInternal};

} // namespace

void WebService::GlobalInit() {
    curl_global_init(CURL_GLOBAL_ALL);
}

size_t WebService::WriteCallback(char* data, size_t size, size_t count, void* target) {
    auto* body = static_cast<std::string*>(target);
    size_t length = size * count;
    if (length > kMaxReplyBytes - body->size())
        return 0;
    body->append(data, length);
    return length;
}

LoginResponse WebService::Login(const std::string& baseUrl, const LoginRequest& request) {
    std::string body = BuildLoginRequest(request);
    Reply reply = Perform(baseUrl + "/service/login", {"Content-Type: application/json"}, &body);
    if (auto error = ReplyError(reply, kLoginRules))
        return FailedResponse<LoginResponse>(std::move(*error));
    return ParseLoginResponse(reply.body);
}

CharactersResponse WebService::GetCharacters(const std::string& baseUrl, const std::string& sessionToken) {
    if (!IsSendableToken(sessionToken))
        return FailedResponse<CharactersResponse>(LoginError::kAuthentication);
    Reply reply = Perform(baseUrl + "/service/account/characters", {"Authorization: Bearer " + sessionToken});
    if (auto error = ReplyError(reply, kCharactersRules))
        return FailedResponse<CharactersResponse>(std::move(*error));
    return ParseCharactersResponse(reply.body);
}

TicketResponse WebService::GetTicket(const std::string& baseUrl, const std::string& sessionToken,
                                     const TicketRequest& request) {
    if (!IsSendableToken(sessionToken))
        return FailedResponse<TicketResponse>(LoginError::kAuthentication);
    std::string body = BuildTicketRequest(request);
    Reply reply = Perform(baseUrl + "/service/account/tickets",
                          {"Content-Type: application/json", "Authorization: Bearer " + sessionToken}, &body);
    if (auto error = ReplyError(reply, kTicketRules))
        return FailedResponse<TicketResponse>(std::move(*error));
    return ParseTicketResponse(reply.body);
}

LandingData WebService::GetLanding(const std::string& baseUrl) {
    Reply reply = Perform(baseUrl + "/service/game/landing", {});
    return IsSuccess(reply) ? ParseLandingResponse(reply.body) : LandingData{};
}

std::string WebService::GetServerStatus(const std::string& address) {
    Reply reply = Perform(address, {});
    return IsSuccess(reply) ? std::move(reply.body) : std::string();
}
