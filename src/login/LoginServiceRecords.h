#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the client sends to and reads from the login web service. Failures travel as the
// string codes below, never as exceptions.

namespace LoginError {
inline constexpr char Network[] = "network_";
// Ours, never the service's: the configured service address breaks the address rule, so
// nothing was sent.
inline constexpr char RefusedAddress[] = "refused_address_";
inline constexpr char Internal[] = "internal_";
inline constexpr char Authentication[] = "authentication_";
inline constexpr char RateLimit[] = "rate_limit";
inline constexpr char MissingAuthenticator[] = "missing_authenticator";
inline constexpr char InvalidAuthenticator[] = "invalid_authenticator";
inline constexpr char UnavailableWorld[] = "unavailable_world";
inline constexpr char DefunctWorld[] = "defunct_world";
inline constexpr char TradeLock[] = "trade_lock";
inline constexpr char Banned[] = "banned";
inline constexpr char Unknown[] = "unknown";
} // namespace LoginError

struct AuthenticatorResponse {
    std::string type;
    std::string response;
};

struct LoginRequest {
    std::string loginName;
    std::string password;
    std::optional<AuthenticatorResponse> authenticator;
};

struct TicketRequest {
    int32_t characterId = 0;
    std::string world;
};

struct LoginResponse {
    std::optional<std::string> sessionToken;
    std::optional<std::string> error;
};

struct CharacterEntry {
    int64_t id = 0;
    std::string name;
    // The world's name as shown (Latin-1) and as the service sent it (UTF-8), which names the
    // world when it goes back to the service.
    std::string world;
    std::string worldId;
    int level = 1;
    std::string outfit;
    std::string characterClass;
};

// A reply may name any number of characters, proxies, news and events; the client keeps the
// first ones up to these counts and drops the rest. An account holds a handful of characters
// (each composed into a preview picture of the character list), and each proxy is a row of the
// login screen's list; the counts lie far above any real reply.
inline constexpr size_t MaxCharacters = 64;
inline constexpr size_t MaxProxies = 32;
inline constexpr size_t MaxNewsEntries = 64;
inline constexpr size_t MaxEvents = 64;

struct CharactersResponse {
    std::vector<CharacterEntry> characters;
    int64_t premiumEnd = 0;
    bool reserved = false;
    bool marketingConsent = false;
    std::optional<std::string> error;
};

struct TicketResponse {
    std::string ticket;
    std::string hostname;
    int port = 0;
    bool zp = true;
    std::optional<std::string> error;
};

struct NewsEntry {
    int64_t id = 0;
    std::string title;
    std::string date;
};

struct EventEntry {
    std::string name;
    int64_t startTime = 0;
    int64_t endTime = 0;
};

struct GameProxyEntry {
    std::string name;
    std::string ipAddress;
};

struct LandingCountdown {
    std::string messageBefore;
    std::string messageAfter;
    int64_t endTime = 0;
};

struct LandingData {
    std::vector<NewsEntry> news;
    std::vector<EventEntry> events;
    std::vector<GameProxyEntry> proxies;
    std::optional<LandingCountdown> countdown;
    int version = 0;
    std::string revision;
    bool loaded = false;
};

// A reply record that carries only an error code.
template <typename Response> Response FailedResponse(std::string code) {
    Response response;
    response.error = std::move(code);
    return response;
}
