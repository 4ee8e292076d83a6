#include "login/WebService.h"

#include "login/LoginServiceJson.h"
#include "login/UpdatePackage.h"
#include "platform/PlatformName.h"
#include "protocol/ClientVersion.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr long TimeoutSeconds = 10;
constexpr long MaxRedirects = 3;
constexpr long DownloadTimeoutSeconds = 300;

// The handle set-up of every service call and of every redirect it follows; the whole transfer's
// time-out is the request's. False refuses the address before any connection to it.
bool SetupServiceHandle(void* handle, const std::string& url) {
    if (!IsAllowedServiceAddress(url))
        return false;
    auto* curl = static_cast<CURL*>(handle);
    std::string userAgent =
        "Talvrin Online (" + std::to_string(ClientVersion) + ") (" + GetPlatformName() + ")";
    curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.c_str());
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, TimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, TimeoutSeconds * 1000);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Time-outs must not rely on signals.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    return true;
}

// The download's handle: the service's rules, with the longer limits of a large transfer.
bool SetupDownloadHandle(void* handle, const std::string& url) {
    if (!SetupServiceHandle(handle, url))
        return false;
    auto* curl = static_cast<CURL*>(handle);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, DownloadTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, DownloadTimeoutSeconds * 1000);
    return true;
}

// A request that never goes out: it ends as a transport failure at the next poll.
bool RefuseRequest(void*, const std::string&) {
    return false;
}

WebTransfers::Id Start(WebTransfers& transfers, std::string url, std::vector<std::string> headers,
                       std::optional<std::string> postBody, WebTransfers::Done done) {
    WebRequest request{.url = std::move(url),
                       .headers = std::move(headers),
                       .postBody = std::move(postBody),
                       .maxBytes = WebService::MaxReplyBytes,
                       .setup = SetupServiceHandle,
                       .maxRedirects = MaxRedirects,
                       .timeout = std::chrono::seconds(TimeoutSeconds)};
    return transfers.Start(std::move(request), std::move(done));
}

bool IsSuccess(const WebReply& reply) {
    return reply.transportOk && reply.status < 300;
}

// How a service call reads a 403 and a 5xx reply: a fixed code, or (null) the body's own code.
struct StatusRules {
    const char* forbidden;
    const char* serverError;
};

// The error code of a reply, or nothing when the reply is a success to be parsed.
std::optional<std::string> ReplyError(const WebReply& reply, StatusRules rules) {
    const char* fixed = nullptr;
    if (!reply.transportOk)
        fixed = LoginError::Network;
    else if (reply.status == 429)
        fixed = LoginError::RateLimit;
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

const StatusRules LoginRules{nullptr, LoginError::Internal};
const StatusRules CharactersRules{LoginError::Authentication, nullptr};
const StatusRules TicketRules{nullptr, LoginError::Internal};

// A call that never goes out: it ends with that error at the next poll.
template <typename Response>
WebTransfers::Id Refuse(WebTransfers& transfers, const char* error, WebService::Done<Response> done) {
    return transfers.Start({.setup = RefuseRequest}, [error, done = std::move(done)](WebReply) {
        done(FailedResponse<Response>(error));
    });
}

// A service call whose reply is read by its rules: an error code, or the parsed success.
template <typename Response>
WebTransfers::Id Call(WebTransfers& transfers, std::string url, std::vector<std::string> headers,
                      std::optional<std::string> postBody, StatusRules rules,
                      Response (*parse)(const std::string&), WebService::Done<Response> done) {
    if (!IsAllowedServiceAddress(url))
        return Refuse(transfers, LoginError::RefusedAddress, std::move(done));
    return Start(transfers, std::move(url), std::move(headers), std::move(postBody),
                 [rules, parse, done = std::move(done)](WebReply reply) {
                     if (auto error = ReplyError(reply, rules))
                         done(FailedResponse<Response>(std::move(*error)));
                     else
                         done(parse(reply.body));
                 });
}

} // namespace

void WebService::GlobalInit() {
    curl_global_init(CURL_GLOBAL_ALL);
}

void WebService::GlobalCleanup() {
    curl_global_cleanup();
}

WebTransfers::Id WebService::Login(WebTransfers& transfers, const std::string& baseUrl,
                                   const LoginRequest& request, Done<LoginResponse> done) {
    return Call(transfers, baseUrl + "/service/login", {"Content-Type: application/json"},
                BuildLoginRequest(request), LoginRules, ParseLoginResponse, std::move(done));
}

WebTransfers::Id WebService::GetCharacters(WebTransfers& transfers, const std::string& baseUrl,
                                           const std::string& sessionToken, Done<CharactersResponse> done) {
    if (!IsSendableToken(sessionToken))
        return Refuse(transfers, LoginError::Authentication, std::move(done));
    return Call(transfers, baseUrl + "/service/account/characters", {"Authorization: Bearer " + sessionToken},
                std::nullopt, CharactersRules, ParseCharactersResponse, std::move(done));
}

WebTransfers::Id WebService::GetTicket(WebTransfers& transfers, const std::string& baseUrl,
                                       const std::string& sessionToken, const TicketRequest& request,
                                       Done<TicketResponse> done) {
    if (!IsSendableToken(sessionToken))
        return Refuse(transfers, LoginError::Authentication, std::move(done));
    return Call(transfers, baseUrl + "/service/account/tickets",
                {"Content-Type: application/json", "Authorization: Bearer " + sessionToken},
                BuildTicketRequest(request), TicketRules, ParseTicketResponse, std::move(done));
}

WebTransfers::Id WebService::GetLanding(WebTransfers& transfers, const std::string& baseUrl,
                                        Done<LandingData> done) {
    return Start(transfers, baseUrl + "/service/game/landing", {}, std::nullopt,
                 [done = std::move(done)](WebReply reply) {
                     done(IsSuccess(reply) ? ParseLandingResponse(reply.body) : LandingData{});
                 });
}

WebTransfers::Id WebService::GetServerStatus(WebTransfers& transfers, const std::string& address,
                                             Done<std::string> done) {
    return Start(transfers, address, {}, std::nullopt, [done = std::move(done)](WebReply reply) {
        done(IsSuccess(reply) ? std::move(reply.body) : std::string());
    });
}

WebTransfers::Id WebService::Download(WebTransfers& transfers, UpdatePackage& package) {
    WebRequest request{.url = package.address,
                       .maxBytes = MaxUpdatePackageBytes,
                       .setup = SetupDownloadHandle,
                       .maxRedirects = MaxRedirects,
                       .timeout = std::chrono::seconds(DownloadTimeoutSeconds)};
    return transfers.Start(std::move(request), [&package](WebReply reply) {
        if (!reply.transportOk) {
            package.failed = true;
            package.error = reply.failure;
        } else if (reply.status >= 300) {
            package.failed = true;
            package.error = "Response code " + std::to_string(reply.status);
        } else {
            package.data = std::move(reply.body);
            package.progress = 100;
            package.done = true;
        }
    });
}

int WebService::ProgressCallback(int* percent, double total, double now) {
    double share = std::floor(now / total * 100.0);
    // An unknown total gives no number (or an infinite one): the bar stays empty.
    *percent = std::isfinite(share) && share >= 1.0 ? static_cast<int>(std::min(share, 100.0)) : 0;
    return 0;
}
