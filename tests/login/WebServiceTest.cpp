/*
 * Runs the web-service calls end to end against the development server and checks what they make
 * of replies, redirects and transport failures. A test scripts the reply for a path, runs the call
 * through Outcome or the Awaited helpers, then looks at the result or at the requests the server
 * recorded. Scripts and records live in one server shared by the tests, so counts of requests hold
 * only from the last reset on; tests that count more than once reset in between.
 */
#include "ServiceTest.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "ClosedLoopbackPort.h"
#include "TempFolder.h"

using nlohmann::json;

namespace {

// The calls whose responses carry an error code. Landing and status page are tested apart, as
// their failures show as empty data.
enum class Call { Login, Characters, Ticket };

// The call's error code, or "ok" on success.
std::string Outcome(Call call, const std::string& baseUrl, const std::string& token = "token") {
    std::optional<std::string> error;
    // Login sends credentials, so the token matters to the other two calls alone.
    switch (call) {
    case Call::Login:
        error = Awaited::Login(baseUrl, {"demo", "demo", std::nullopt}).error;
        break;
    case Call::Characters:
        error = Awaited::GetCharacters(baseUrl, token).error;
        break;
    case Call::Ticket:
        error = Awaited::GetTicket(baseUrl, token, {1, "Devland"}).error;
        break;
    }
    return error.value_or("ok");
}

// Scripts are keyed by path, so these strings must equal the paths the calls request. Otherwise
// the script would stay unused and the server's own answer would be judged.
const char* PathOf(Call call) {
    switch (call) {
    case Call::Login:
        return "/service/login";
    case Call::Characters:
        return "/service/account/characters";
    case Call::Ticket:
        return "/service/account/tickets";
    }
    // Reached only with a value outside the enum.
    return "";
}

// A free loopback port nobody listens on.
std::string ClosedBaseUrl() {
    return "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort());
}

using WebServiceReplies = ServiceTest;

TEST_F(WebServiceReplies, StatusCodesMapPerCall) {
    // This code appears nowhere else, so the expected value tells whether the error was read from
    // the body or derived from the status.
    const std::string errorBody = R"({"error":"from_body"})";
    struct Case {
        Call call;
        int status;
        std::string body;
        std::string expected;
    };
    // The same reply can mean different things per call. Status 403 with this body gives
    // "from_body" for login and ticket but "authentication_" for characters, and a 200 with an
    // unusable body is "unknown" for login but "network_" for the others. An error that is not a
    // string, as in {"error":5}, counts as "unknown".
    const Case cases[] = {
        {Call::Login, 429, errorBody, "rate_limit"},
        {Call::Login, 403, errorBody, "from_body"},
        {Call::Login, 500, errorBody, "internal_"},
        {Call::Login, 503, "down", "internal_"},
        {Call::Login, 401, errorBody, "from_body"},
        {Call::Login, 404, "not json", "unknown"},
        {Call::Login, 302, errorBody, "from_body"},
        {Call::Login, 200, R"({"session_token":"abc"})", "ok"},
        {Call::Login, 200, "{}", "ok"},
        {Call::Login, 200, "<html>", "unknown"},
        {Call::Characters, 429, errorBody, "rate_limit"},
        {Call::Characters, 403, errorBody, "authentication_"},
        {Call::Characters, 500, errorBody, "from_body"},
        {Call::Characters, 502, "Bad Gateway", "unknown"},
        {Call::Characters, 404, R"({"error":5})", "unknown"},
        {Call::Characters, 400, errorBody, "from_body"},
        {Call::Characters, 200, R"({"characters":[]})", "ok"},
        {Call::Characters, 200, "<html>", "network_"},
        {Call::Characters, 200, R"({"error":"banned"})", "banned"},
        {Call::Ticket, 429, errorBody, "rate_limit"},
        {Call::Ticket, 403, errorBody, "from_body"},
        {Call::Ticket, 500, errorBody, "internal_"},
        {Call::Ticket, 409, R"({"error":"trade_lock"})", "trade_lock"},
        {Call::Ticket, 404, "", "unknown"},
        {Call::Ticket, 200, R"({"ticket":"t"})", "ok"},
        {Call::Ticket, 200, "[1]", "network_"},
    };
    for (const Case& c : cases) {
        // A script answers the next request to its path, so it is set right before the call it is
        // meant for.
        Script({{"path", PathOf(c.call)}, {"status", c.status}, {"body", c.body}});
        EXPECT_EQ(Outcome(c.call, BaseUrl()), c.expected) << PathOf(c.call) << " " << c.status << " " << c.body;
    }
}

TEST_F(WebServiceReplies, TransportFailuresAreNetworkErrors) {
    std::string closed = ClosedBaseUrl();
    for (Call call : {Call::Login, Call::Characters, Call::Ticket})
        EXPECT_EQ(Outcome(call, closed), "network_") << PathOf(call);
    // These two have no error code to compare; a failure shows as an empty list or an empty text.
    EXPECT_TRUE(Awaited::GetLanding(closed).news.empty());
    EXPECT_EQ(Awaited::GetServerStatus(closed + "/index.php"), "");
}

TEST_F(WebServiceReplies, LandingAndStatusPageFailSilently) {
    for (int status : {302, 403, 404, 429, 500}) {
        // The body is a proper landing document with one news entry, so empty news must come from
        // the status and not from a parsing failure.
        Script({{"path", "/service/game/landing"}, {"status", status}, {"body", R"({"news":[{"id":1,"title":"t","date":"d"}]})"}});
        Script({{"path", "/index.php"}, {"status", status}, {"body", "notice"}});
        EXPECT_TRUE(Awaited::GetLanding(BaseUrl()).news.empty()) << status;
        EXPECT_EQ(Awaited::GetServerStatus(BaseUrl() + "/index.php"), "") << status;
    }
    // Here no failing status is scripted: the unreadable body alone must leave the landing data
    // empty.
    Script({{"path", "/service/game/landing"}, {"body", "not json"}});
    EXPECT_TRUE(Awaited::GetLanding(BaseUrl()).proxies.empty());
}

TEST_F(WebServiceReplies, HugeBodiesFailInsteadOfFillingMemory) {
    // One byte past the limit, so the test follows the constant if it changes.
    size_t huge = WebService::MaxReplyBytes + 1;
    for (Call call : {Call::Login, Call::Characters, Call::Ticket}) {
        Script({{"path", PathOf(call)}, {"body_size", huge}});
        EXPECT_EQ(Outcome(call, BaseUrl()), "network_") << PathOf(call);
    }
    Script({{"path", "/service/game/landing"}, {"body_size", huge}});
    EXPECT_TRUE(Awaited::GetLanding(BaseUrl()).news.empty());
    Script({{"path", "/index.php"}, {"body_size", huge}});
    EXPECT_EQ(Awaited::GetServerStatus(BaseUrl() + "/index.php"), "");
    // A large body below the limit must arrive whole. This shows that the empty text above is due
    // to the size and not to the way the server fills a body.
    Script({{"path", "/index.php"}, {"body_size", 100000}});
    EXPECT_EQ(Awaited::GetServerStatus(BaseUrl() + "/index.php").size(), 100000u);
}

TEST_F(WebServiceReplies, SlowServerEndsAtTheTimeOut) {
    // The reply would be a success if the call waited for it, so "network_" can come only from
    // giving up before the 15 seconds are over.
    Script({{"path", "/service/login"}, {"delay", 15}, {"body", R"({"session_token":"late"})"}});
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Outcome(Call::Login, BaseUrl()), "network_");
    auto elapsed = std::chrono::steady_clock::now() - start;
    // The lower bound shows that the call really waited instead of failing at once; the upper one
    // stays below the server's delay. Await itself gives up after 30 seconds, so it is not what
    // ends the call.
    EXPECT_GE(elapsed, std::chrono::seconds(9));
    EXPECT_LT(elapsed, std::chrono::seconds(13));
}

using WebServiceRequests = ServiceTest;

TEST_F(WebServiceRequests, LoginSendsTheJsonBody) {
    LoginResponse response =
        Awaited::Login(BaseUrl(), {"guarded", "guarded", AuthenticatorResponse{"TOTP", "123456"}});
    EXPECT_TRUE(response.sessionToken && !response.sessionToken->empty());
    json requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["method"], "POST");
    EXPECT_EQ(requests[0]["path"], "/service/login");
    EXPECT_EQ(requests[0]["headers"]["content-type"], "application/json");
    EXPECT_EQ(requests[0]["headers"]["user-agent"], "Talvrin Online (811) (Linux)");
    // Compared as text, so the order of the keys and the lack of spaces count too.
    EXPECT_EQ(requests[0]["body"],
              R"({"authenticator":{"response":"123456","type":"TOTP"},"login_name":"guarded","password":"guarded"})");
}

TEST_F(WebServiceRequests, CharactersAndTicketCarryTheBearerToken) {
    std::string token = Session("demo");
    CharactersResponse characters = Awaited::GetCharacters(BaseUrl(), token);
    ASSERT_FALSE(characters.error);
    ASSERT_EQ(characters.characters.size(), 3u) << "the demo account has three, its game master last";
    const CharacterEntry& character = characters.characters[0];
    // The ticket is asked for with the id and world from the list just received, the way the two
    // calls follow each other in use.
    TicketResponse ticket =
        Awaited::GetTicket(BaseUrl(), token, {static_cast<int32_t>(character.id), character.world});
    ASSERT_FALSE(ticket.error);
    EXPECT_FALSE(ticket.ticket.empty());
    EXPECT_EQ(ticket.hostname, "127.0.0.1");
    // The ticket must lead to the game port, which is a different thing from the HTTP port these
    // requests go to.
    EXPECT_EQ(ticket.port, Server().GamePort());

    json requests = Requests();
    // Session makes its token over the control channel, which adds nothing to the records, so just
    // the two calls are counted.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["method"], "GET");
    EXPECT_EQ(requests[0]["path"], "/service/account/characters");
    EXPECT_EQ(requests[0]["headers"]["authorization"], "Bearer " + token);
    EXPECT_EQ(requests[1]["method"], "POST");
    EXPECT_EQ(requests[1]["path"], "/service/account/tickets");
    EXPECT_EQ(requests[1]["headers"]["authorization"], "Bearer " + token);
    EXPECT_EQ(requests[1]["headers"]["content-type"], "application/json");
    // The id goes out as a bare number: for an id of 7 the body is
    // {"characterId":7,"world":"Devland"}.
    EXPECT_EQ(requests[1]["body"], R"({"characterId":)" + std::to_string(character.id) + R"(,"world":"Devland"})");
}

TEST_F(WebServiceRequests, TheServiceAnswersWithItsOwnCodes) {
    struct Case {
        LoginRequest request;
        std::string expected;
    };
    // Nothing is scripted here, so the server's own login decides and its codes must come through
    // unchanged. The guarded account walks through a missing, a wrong and a right authenticator
    // code.
    const Case cases[] = {
        {{"demo", "demo", std::nullopt}, "ok"},
        {{"demo", "wrong", std::nullopt}, "invalid_credentials"},
        {{"guarded", "guarded", std::nullopt}, "missing_authenticator"},
        {{"guarded", "guarded", AuthenticatorResponse{"TOTP", "000000"}}, "invalid_authenticator"},
        {{"guarded", "guarded", AuthenticatorResponse{"TOTP", "123456"}}, "ok"},
    };
    for (const Case& c : cases) {
        LoginResponse response = Awaited::Login(BaseUrl(), c.request);
        EXPECT_EQ(response.error.value_or("ok"), c.expected) << c.request.loginName;
    }
    // No session has this token. The refusal must surface as the client's own "authentication_",
    // which tells the caller that the session is no longer accepted.
    EXPECT_EQ(Outcome(Call::Characters, BaseUrl(), "stale"), "authentication_");
    EXPECT_EQ(Awaited::GetTicket(BaseUrl(), Session("guarded"), {3, "Oldland"}).error, "defunct_world");
    EXPECT_EQ(Awaited::GetTicket(BaseUrl(), Session("guarded"), {2, "Elsewhere"}).error, "unavailable_world");
}

TEST_F(WebServiceRequests, UnsafeTokensAreNeverSent) {
    // The tokens hold, in turn, a space, a line break that would start a header of its own, a byte
    // outside ASCII and a tab.
    for (const char* token : {"abc def", "abc\r\nX-Injected: 1", "t\xe4st", "tab\there"}) {
        EXPECT_EQ(Outcome(Call::Characters, BaseUrl(), token), "authentication_");
        EXPECT_EQ(Outcome(Call::Ticket, BaseUrl(), token), "authentication_");
    }
    // A token rejected by the server gives the same error code, so the empty record is what proves
    // that nothing was sent.
    EXPECT_TRUE(Requests().empty());
}

TEST_F(WebServiceRequests, LandingAndStatusPageOfTheService) {
    LandingData landing = Awaited::GetLanding(BaseUrl());
    EXPECT_FALSE(landing.news.empty());
    ASSERT_FALSE(landing.proxies.empty());
    EXPECT_EQ(landing.version, 811);
    Server().Control("web/status_text", R"({"text":"Maintenance at noon."})");
    EXPECT_EQ(Awaited::GetServerStatus(BaseUrl() + "/index.php"), "Maintenance at noon.");
}

using WebServiceRedirects = ServiceTest;

TEST_F(WebServiceRedirects, ThreeAreFollowedAndAFourthFails) {
    // Scripts a path of redirects from the login to /final. With 3 hops it runs /service/login,
    // /hop1, /hop2, /final: three redirects and four requests.
    auto chain = [](int hops) {
        for (int hop = 0; hop < hops; ++hop) {
            std::string from = hop == 0 ? "/service/login" : "/hop" + std::to_string(hop);
            std::string to = hop + 1 == hops ? "/final" : "/hop" + std::to_string(hop + 1);
            Script({{"path", from}, {"status", 307}, {"headers", {{"Location", to}}}});
        }
        Script({{"path", "/final"}, {"body", R"({"session_token":"redirected"})"}});
    };
    chain(3);
    EXPECT_EQ(Awaited::Login(BaseUrl(), {"demo", "demo", std::nullopt}).sessionToken, "redirected");
    json requests = Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[3]["method"], "POST") << "307 keeps the method";
    EXPECT_EQ(requests[3]["body"], R"({"login_name":"demo","password":"demo"})");

    // Clears the first chain's records, so that the count below covers the second chain alone.
    Server().Control("web/reset");
    chain(4);
    EXPECT_EQ(Outcome(Call::Login, BaseUrl()), "network_");
    // The requests are /service/login, /hop1, /hop2 and /hop3; the redirect from /hop3 to /final
    // is the fourth.
    EXPECT_EQ(Requests().size(), 4u) << "the fourth redirect is not followed";
}

// The first IPv4 address of this machine that is not loopback, if it has one.
std::optional<std::string> OtherLocalAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return std::nullopt;
    std::optional<std::string> found;
    for (ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        // An interface without an address has a null ifa_addr, so that check has to come before
        // the family is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        auto* address = reinterpret_cast<sockaddr_in*>(entry->ifa_addr);
        if ((ntohl(address->sin_addr.s_addr) >> 24) == 127)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
        found = text;
    }
    // The address was copied into a string before this, so nothing returned points into the freed
    // list.
    freeifaddrs(list);
    return found;
}

TEST_F(WebServiceRedirects, PlainHttpAwayFromLoopbackIsRefused) {
    std::optional<std::string> host = OtherLocalAddress();
    if (!host)
        GTEST_SKIP() << "no address besides loopback";
    // A real listener on the outside address, so that a connection opened by mistake would succeed
    // and be noticed.
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port lets the system pick a free one; getsockname reads it back after the bind.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, host->c_str(), &address.sin_addr);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::string target = "http://" + *host + ":" + std::to_string(ntohs(address.sin_port)) + "/service/login";

    // The refused host is tried in two ways. Reached through a redirect it ends as "network_",
    // while given as the base address it is "refused_address_".
    Script({{"path", "/service/login"}, {"status", 302}, {"headers", {{"Location", target}}}});
    EXPECT_EQ(Outcome(Call::Login, BaseUrl()), "network_");
    EXPECT_EQ(Outcome(Call::Login, "http://" + *host + ":" + std::to_string(ntohs(address.sin_port))),
              "refused_address_");

    // A pending connection makes a listening socket readable. With a time-out of 0 poll answers at
    // once, and 0 means that none is waiting.
    pollfd waiting{listener, POLLIN, 0};
    EXPECT_EQ(poll(&waiting, 1, 0), 0) << "no connection was opened to the refused host";
    close(listener);
}

TEST_F(WebServiceRedirects, EachHopKeepsOrDropsTheMethodAndTheAuthorizationAsItShould) {
    // The same server under another host name is another origin.
    std::string otherOrigin = "http://localhost:" + std::to_string(Server().HttpPort());
    struct Case {
        Call call;
        int status;
        std::string location;
        const char* method;
        bool authorization;
    };
    // The token stays with a redirect on the same host and is dropped when the host name changes.
    // A POST becomes a GET on 302 and 303 but stays a POST on 307 and 308.
    const Case cases[] = {
        {Call::Characters, 302, "/final", "GET", true},
        {Call::Characters, 302, otherOrigin + "/final", "GET", false},
        {Call::Ticket, 307, "/final", "POST", true},
        {Call::Ticket, 308, otherOrigin + "/final", "POST", false},
        {Call::Ticket, 302, "/final", "GET", true},
        {Call::Ticket, 303, "/final", "GET", true},
    };
    for (const Case& c : cases) {
        // Without this, requests[1] would belong to an earlier case and the count of two would
        // fail.
        Server().Control("web/reset");
        Script({{"path", PathOf(c.call)}, {"status", c.status}, {"headers", {{"Location", c.location}}}});
        Script({{"path", "/final"}, {"body", "{}"}});
        // The result is ignored on purpose, since the recorded second request is what the case is
        // about.
        Outcome(c.call, BaseUrl());
        json requests = Requests();
        ASSERT_EQ(requests.size(), 2u) << c.location;
        EXPECT_EQ(requests[1]["path"], "/final");
        EXPECT_EQ(requests[1]["method"], c.method) << c.status;
        EXPECT_EQ(requests[1]["headers"].contains("authorization"), c.authorization) << c.location;
    }
}

TEST(WebServiceAddress, NonLoopbackHttpIsRefusedBeforeConnecting) {
    // A documentation address: a real attempt would hang until the time-out.
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Outcome(Call::Login, "http://192.0.2.1"), "refused_address_");
    EXPECT_EQ(Outcome(Call::Characters, "ftp://127.0.0.1"), "refused_address_");
    EXPECT_EQ(Outcome(Call::Ticket, "not an address"), "refused_address_");
    // The time-out test above expects a waiting login to take at least 9 seconds, so finishing
    // three calls within 2 shows that none of them waited for a connection.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(WebServiceReplies, SelfSignedCertificateIsRefused) {
    TempFolder folder;
    std::string cert = folder.File("cert.pem");
    std::string key = folder.File("key.pem");
    std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                          "-addext subjectAltName=IP:127.0.0.1 -keyout " +
                          key + " -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "openssl is needed to make a certificate";
    // The server answers with the port on which it now serves this certificate; the plain HTTP
    // port stays in use for control.
    json reply = json::parse(Server().Control("web/tls", json{{"cert", cert}, {"key", key}}.dump()));
    std::string secureUrl = "https://127.0.0.1:" + std::to_string(reply["port"].get<int>());

    EXPECT_EQ(Outcome(Call::Login, secureUrl), "network_");
    EXPECT_TRUE(Awaited::GetLanding(secureUrl).news.empty());
    // The handshake fails before any HTTP is sent, so the login's password never reaches the
    // server.
    EXPECT_TRUE(Requests().empty());

    // The same server is fine for a client that trusts its certificate.
    CURL* curl = curl_easy_init();
    std::string url = secureUrl + "/service/game/landing";
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, cert.c_str());
    // curl_easy_setopt is variadic and needs a plain function pointer, which the unary plus makes
    // of the lambda. The callback must return the full byte count, because curl takes a smaller
    // one as a write error and stops.
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* target) {
            static_cast<std::string*>(target)->append(data, size * count);
            return size * count;
        });
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    EXPECT_EQ(curl_easy_perform(curl), CURLE_OK);
    curl_easy_cleanup(curl);
    // The fetch succeeds once the certificate is trusted, so the failures above were not caused by
    // a broken server.
    EXPECT_NE(body.find("news"), std::string::npos);
}

} // namespace
