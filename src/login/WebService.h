#pragma once
#include "login/LoginServiceRecords.h"
#include "login/ServiceAddress.h"
#include "login/WebTransfers.h"

#include <cstddef>
#include <functional>
#include <string>

struct UpdatePackage;

// The calls to the login web service over libcurl. Each starts a transfer on the caller's
// WebTransfers and hands the mapped result to `done` from one of its later polls; aborting the
// transfer drops the call. Failures come back as error codes (or empty results for the landing
// and status calls), never as throws.
namespace WebService {

// Once, on the main thread, before the first request.
void GlobalInit();
// Once, after the last WebTransfers is gone.
void GlobalCleanup();

template <typename Response> using Done = std::function<void(Response)>;

WebTransfers::Id Login(WebTransfers& transfers, const std::string& baseUrl, const LoginRequest& request,
                       Done<LoginResponse> done);
WebTransfers::Id GetCharacters(WebTransfers& transfers, const std::string& baseUrl,
                               const std::string& sessionToken, Done<CharactersResponse> done);
WebTransfers::Id GetTicket(WebTransfers& transfers, const std::string& baseUrl,
                           const std::string& sessionToken, const TicketRequest& request,
                           Done<TicketResponse> done);
WebTransfers::Id GetLanding(WebTransfers& transfers, const std::string& baseUrl, Done<LandingData> done);
// The page's body as it came; empty on any failure.
WebTransfers::Id GetServerStatus(WebTransfers& transfers, const std::string& address, Done<std::string> done);

// Fetches the package's address into its data (https, or http to a loopback host, redirects
// alike) with the download's 300-second limits. At the end the package is done (an answer
// below 300, progress 100) or failed with libcurl's failure text or "Response code " and the
// status. The package must outlive the transfer: abort the transfer before it goes.
WebTransfers::Id Download(WebTransfers& transfers, UpdatePackage& package);
// Keeps the download's progress: floor(now / total x 100), or 0 when that is below 1 or the
// total is not known yet. Always answers 0: the transfer goes on.
int ProgressCallback(int* percent, double total, double now);

// Replies are collected whole, up to this size; a longer one fails as a transport failure.
inline constexpr size_t MaxReplyBytes = 8 * 1024 * 1024;

} // namespace WebService
