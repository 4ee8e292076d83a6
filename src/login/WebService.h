#pragma once
#include "login/LoginServiceRecords.h"
#include "login/ServiceAddress.h"

#include <cstddef>
#include <string>

// Blocking calls to the login web service over libcurl. Each call uses a handle of its own,
// so calls may run on several threads at once; none of them touches the GUI. Failures come
// back as error codes (or empty results for the landing and status calls), never as throws.
namespace WebService {

// Once, on the main thread, before the first request.
void GlobalInit();

LoginResponse Login(const std::string& baseUrl, const LoginRequest& request);
CharactersResponse GetCharacters(const std::string& baseUrl, const std::string& sessionToken);
TicketResponse GetTicket(const std::string& baseUrl, const std::string& sessionToken,
                         const TicketRequest& request);
LandingData GetLanding(const std::string& baseUrl);
// The page's body as it came; empty on any failure.
std::string GetServerStatus(const std::string& address = kServerStatusPage);

// Replies are collected whole, up to this size; a longer one fails as a transport failure.
inline constexpr size_t kMaxReplyBytes = 8 * 1024 * 1024;
// libcurl's body sink: appends to the std::string behind `target`.
size_t WriteCallback(char* data, size_t size, size_t count, void* target);

} // namespace WebService
