/*
 * Checks how the login service's JSON is built and read, with strings in and plain structures out
 * and no server or client running. The request builders are compared with exact strings, while the
 * reply parsers are fed full, sparse and broken bodies. Their strictness differs: character and
 * ticket replies are given up as a whole when a member has the wrong type, while the landing reply
 * loses just the part that is malformed. A broken body is reported as "unknown" for login and
 * error replies and as "network_" for characters and tickets. The tests share no state and can run
 * in any order.
 */
#include "login/LoginServiceJson.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(LoginServiceJson, RequestBodiesAreCompactWithSortedMembers) {
    // The comparison is byte for byte, so member order, spacing and escaping all count. Without an
    // authenticator the member is left out altogether, not sent as null.
    EXPECT_EQ(BuildLoginRequest({"demo", "pa\"ss", std::nullopt}),
              R"({"login_name":"demo","password":"pa\"ss"})");
    // The nested object is sorted too: "response" precedes "type", although the structure is
    // filled the other way round.
    EXPECT_EQ(BuildLoginRequest({"guarded", "guarded", AuthenticatorResponse{"TOTP", "123456"}}),
              R"({"authenticator":{"response":"123456","type":"TOTP"},"login_name":"guarded","password":"guarded"})");
    EXPECT_EQ(BuildTicketRequest({-7, "Devland"}), R"({"characterId":-7,"world":"Devland"})");
}

TEST(LoginServiceJson, RequestWithBrokenUtf8StillBuilds) {
    // The byte FF cannot occur in UTF-8. It goes out as U+FFFD, the bytes EF BF BD, where a strict
    // JSON writer would refuse the whole body.
    EXPECT_EQ(BuildLoginRequest({"a\xff", "b", std::nullopt}), "{\"login_name\":\"a\xEF\xBF\xBD\",\"password\":\"b\"}");
}

TEST(LoginServiceJson, LoginReplies) {
    struct Case {
        // A std::string rather than a literal, because one body is made at run time.
        std::string body;
        std::optional<std::string> token;
        std::optional<std::string> error;
    };
    // Each row expects either a token or an error, never both. An object without a token still
    // counts as a login reply and yields an empty token, which differs from none, and an "error"
    // beside a token is not reported here. The 100000 open brackets must end as an ordinary parse
    // failure, however deep the nesting.
    const Case cases[] = {
        {R"({"session_token":"abc"})", "abc", std::nullopt},
        {"{}", "", std::nullopt},
        {R"({"session_token":"abc","error":"banned"})", "abc", std::nullopt},
        {"not json", std::nullopt, "unknown"},
        {"", std::nullopt, "unknown"},
        {"[]", std::nullopt, "unknown"},
        {R"({"session_token":5})", std::nullopt, "unknown"},
        {std::string(100000, '['), std::nullopt, "unknown"},
    };
    for (const Case& c : cases) {
        LoginResponse response = ParseLoginResponse(c.body);
        EXPECT_EQ(response.sessionToken, c.token) << c.body;
        EXPECT_EQ(response.error, c.error) << c.body;
    }
}

TEST(LoginServiceJson, CharacterEntriesTakeTheirDefaults) {
    // Of the six elements the bare 5 and "x" are skipped without an error, so the four objects
    // move up: "Bare" lands at index 1, the oversized id at 2 and the negative one at 3.
    CharactersResponse response = ParseCharactersResponse(
        R"({"characters":[{"id":7,"name":"Aldric","world":"Devland","level":8,"outfit":"1;2","characterClass":"Knight"},
                          5, "x", {"name":"Bare"}, {"id":4294967301}, {"id":-2}],
            "premium":4102444800,"marketingConsent":true})");
    ASSERT_FALSE(response.error);
    ASSERT_EQ(response.characters.size(), 4u);
    const CharacterEntry& full = response.characters[0];
    EXPECT_EQ(full.id, 7);
    EXPECT_EQ(full.name, "Aldric");
    EXPECT_EQ(full.world, "Devland");
    EXPECT_EQ(full.level, 8);
    EXPECT_EQ(full.outfit, "1;2");
    EXPECT_EQ(full.characterClass, "Knight");
    const CharacterEntry& bare = response.characters[1];
    EXPECT_EQ(bare.id, 0);
    EXPECT_EQ(bare.name, "Bare");
    // The level defaults to 1, not to 0 as the id does.
    EXPECT_EQ(bare.level, 1);
    EXPECT_EQ(bare.world, "");
    // 4294967301 is 2^32 + 5, so keeping the low 32 bits leaves 5.
    EXPECT_EQ(response.characters[2].id, 5) << "ids are 32-bit";
    EXPECT_EQ(response.characters[3].id, -2);
    // This value lies above 2147483647 and would turn negative in a signed 32-bit field.
    EXPECT_EQ(response.premiumEnd, 4102444800);
    EXPECT_TRUE(response.marketingConsent);
    EXPECT_FALSE(response.reserved);
}

TEST(LoginServiceJson, RepliesKeepTheirListsBounded) {
    // Repeats one element into a JSON array, with a comma before each but the first: "x" three
    // times gives [x,x,x].
    auto many = [](const std::string& element, size_t count) {
        std::string list = "[";
        for (size_t i = 0; i < count; ++i)
            list += (i ? "," : "") + element;
        return list + "]";
    };
    // All three counts expect MaxCharacters entries: the first shows that a full list loses
    // nothing, the others that the surplus is cut without an error.
    for (size_t count : {MaxCharacters, MaxCharacters + 1, 10 * MaxCharacters}) {
        CharactersResponse response = ParseCharactersResponse(R"({"characters":)" + many(R"({"name":"A"})", count) +
                                                              R"(,"premium":0,"marketingConsent":false})");
        ASSERT_FALSE(response.error);
        EXPECT_EQ(response.characters.size(), std::min(count, MaxCharacters));
    }
    std::string proxy = R"({"name":"P","ipAddress":"127.0.0.1"})";
    std::string news = R"({"id":1,"title":"T","date":"D"})";
    std::string event = R"({"name":"E","startTime":1,"endTime":2})";
    // Every list is one over its own limit in the same body, so cutting one must not disturb the
    // next.
    LandingData landing = ParseLandingResponse(R"({"proxies":)" + many(proxy, MaxProxies + 1) + R"(,"news":)" +
                                               many(news, MaxNewsEntries + 1) + R"(,"events":)" +
                                               many(event, MaxEvents + 1) + "}");
    EXPECT_EQ(landing.proxies.size(), MaxProxies);
    EXPECT_EQ(landing.news.size(), MaxNewsEntries);
    EXPECT_EQ(landing.events.size(), MaxEvents);
    landing = ParseLandingResponse(R"({"proxies":)" + many(proxy, MaxProxies) + "}");
    EXPECT_EQ(landing.proxies.size(), MaxProxies);
}

TEST(LoginServiceJson, CharacterReplies) {
    struct Case {
        const char* body;
        std::optional<std::string> error;
        size_t characters;
    };
    // A missing or non-array list is simply empty. An error string wins over the list beside it,
    // while an error of another type is ignored. One wrongly typed member in a single entry fails
    // the whole reply, so no half-read list gets through. Numbers written as fractions or with an
    // exponent, such as 1.5 and 1e300, are refused, not rounded, unlike the too large integer id
    // above, which wraps.
    const Case cases[] = {
        {"{}", std::nullopt, 0},
        {R"({"characters":{}})", std::nullopt, 0},
        {R"({"error":"banned","characters":[{}]})", "banned", 0},
        {R"({"error":5,"characters":[{}]})", std::nullopt, 1},
        {"<html>", "network_", 0},
        {"[]", "network_", 0},
        {R"({"characters":[{"id":"7"}]})", "network_", 0},
        {R"({"characters":[{"id":1.5}]})", "network_", 0},
        {R"({"characters":[{"name":7}]})", "network_", 0},
        {R"({"characters":[{"level":1e300}]})", "network_", 0},
        {R"({"characters":[],"premium":"soon"})", "network_", 0},
        {R"({"characters":[],"marketingConsent":1})", "network_", 0},
    };
    for (const Case& c : cases) {
        CharactersResponse response = ParseCharactersResponse(c.body);
        EXPECT_EQ(response.error, c.error) << c.body;
        EXPECT_EQ(response.characters.size(), c.characters) << c.body;
    }
}

TEST(LoginServiceJson, TicketReplies) {
    // "zp" is sent as false because true is its default; sending true would not show that the
    // member is read.
    TicketResponse full = ParseTicketResponse(R"({"ticket":"t1","hostname":"h","port":7172,"zp":false})");
    EXPECT_FALSE(full.error);
    EXPECT_EQ(full.ticket, "t1");
    EXPECT_EQ(full.hostname, "h");
    EXPECT_EQ(full.port, 7172);
    EXPECT_FALSE(full.zp);

    TicketResponse bare = ParseTicketResponse("{}");
    // An empty object is no error; what it lacks shows in the defaults instead.
    EXPECT_FALSE(bare.error);
    EXPECT_EQ(bare.port, 0);
    EXPECT_TRUE(bare.zp);

    struct Case {
        const char* body;
        const char* error;
    };
    // The service's own error is kept even with a ticket beside it. "7" is valid JSON but not an
    // object, and a port in quotes is not converted to a number.
    for (Case c : {Case{R"({"error":"trade_lock","ticket":"t"})", "trade_lock"}, Case{"nope", "network_"},
                   Case{"7", "network_"}, Case{R"({"port":"7172"})", "network_"}, Case{R"({"zp":"yes"})", "network_"},
                   Case{R"({"ticket":["t"]})", "network_"}}) {
        EXPECT_EQ(ParseTicketResponse(c.body).error, c.error) << c.body;
    }
}

TEST(LoginServiceJson, LandingTakesOnlyWellFormedElements) {
    // Elements here get no defaults: a string id, a missing date or a bare 7 drops that element
    // alone, so one of the four news entries remains, and one each of the two events and proxies.
    LandingData landing = ParseLandingResponse(R"({
        "news":[{"id":1,"title":"A","date":"2026-01-01"},{"id":"2","title":"B","date":"d"},{"id":3,"title":"C"},7],
        "events":[{"name":"E","startTime":10,"endTime":20},{"name":"F","startTime":10}],
        "proxies":[{"name":"Local","ipAddress":"127.0.0.1"},{"name":"NoAddress"}],
        "countdown":{"messageBefore":"b","messageAfter":"a","endTime":99},
        "version":{"version":811,"revision":"r1"}})");
    ASSERT_EQ(landing.news.size(), 1u);
    EXPECT_EQ(landing.news[0].id, 1);
    EXPECT_EQ(landing.news[0].title, "A");
    EXPECT_EQ(landing.news[0].date, "2026-01-01");
    ASSERT_EQ(landing.events.size(), 1u);
    EXPECT_EQ(landing.events[0].name, "E");
    EXPECT_EQ(landing.events[0].startTime, 10);
    EXPECT_EQ(landing.events[0].endTime, 20);
    ASSERT_EQ(landing.proxies.size(), 1u);
    EXPECT_EQ(landing.proxies[0].ipAddress, "127.0.0.1");
    ASSERT_TRUE(landing.countdown);
    EXPECT_EQ(landing.countdown->endTime, 99);
    EXPECT_EQ(landing.version, 811);
    EXPECT_EQ(landing.revision, "r1");
    // Parsing leaves this flag unset even for a full reply; the login road tests wait for it in
    // the store's status.
    EXPECT_FALSE(landing.loaded);
}

TEST(LoginServiceJson, LandingIgnoresMembersOfOtherTypes) {
    // The countdown and the version are taken whole or not at all: without a usable end time the
    // two texts go as well, and 811 without a revision leaves the version at 0.
    for (const char* body : {"", "[1,2]", "\"text\"", R"({"news":{},"events":5,"proxies":"x"})",
                             R"({"countdown":{"messageBefore":"b","messageAfter":"a","endTime":"99"}})",
                             R"({"countdown":{"messageBefore":"b","messageAfter":"a"}})",
                             R"({"version":{"version":811}})", R"({"version":[811,"r"]})"}) {
        LandingData landing = ParseLandingResponse(body);
        EXPECT_TRUE(landing.news.empty() && landing.events.empty() && landing.proxies.empty()) << body;
        EXPECT_FALSE(landing.countdown) << body;
        EXPECT_EQ(landing.version, 0) << body;
        EXPECT_EQ(landing.revision, "") << body;
    }
}

TEST(LoginServiceJson, ErrorReplies) {
    struct Case {
        const char* body;
        const char* error;
    };
    // Only an object with a string "error" supplies its own code; an array holding that word does
    // not.
    for (Case c : {Case{R"({"error":"banned"})", "banned"}, Case{R"({"error":5})", "unknown"}, Case{"{}", "unknown"},
                   Case{"Internal Server Error", "unknown"}, Case{"", "unknown"}, Case{R"(["error"])", "unknown"}}) {
        EXPECT_EQ(ParseErrorResponse(c.body), c.error) << c.body;
    }
}

// The service writes UTF-8 (raw or escaped); the client keeps its texts in Latin-1 and the
// service's opaque values (tokens, tickets, addresses) as they came.
TEST(LoginServiceJson, ServiceTextsArriveAsLatin1) {
    // The name comes as raw UTF-8 and the world as a JSON escape, whose doubled backslash lets it
    // reach the parser; both must end as single Latin-1 bytes. In these literals a \x escape
    // swallows every hex digit after it, so a text that goes on with a digit or a letter from a to
    // f needs the literal split there.
    CharactersResponse characters = ParseCharactersResponse(
        "{\"characters\":[{\"name\":\"Zo\xC3\xAB\",\"world\":\"Nordh\\u00f6he\",\"characterClass\":\"M\xC3\xA4ge\"}]}");
    ASSERT_EQ(characters.characters.size(), 1u);
    EXPECT_EQ(characters.characters[0].name, "Zo\xEB");
    EXPECT_EQ(characters.characters[0].world, "Nordh\xF6he");
    // The ticket request needs these bytes, since the Latin-1 form can lose characters and could
    // not be turned back.
    EXPECT_EQ(characters.characters[0].worldId, "Nordh\xC3\xB6he") << "the service's own name of the world";
    EXPECT_EQ(characters.characters[0].characterClass, "M\xE4ge");

    LandingData landing = ParseLandingResponse(
        "{\"news\":[{\"id\":1,\"title\":\"F\xC3\xAAte\",\"date\":\"1.\xC2\xA0Mai\"}],"
        "\"events\":[{\"name\":\"Mar\xC3\xA9\",\"startTime\":1,\"endTime\":2}],"
        "\"proxies\":[{\"name\":\"M\xC3\xBCnchen\",\"ipAddress\":\"10.0.0.1\"}],"
        "\"countdown\":{\"messageBefore\":\"\xC3\x80 %s\",\"messageAfter\":\"Fin \xE2\x82\xAC\",\"endTime\":3},"
        "\"version\":{\"version\":1,\"revision\":\"r\xC3\xA9v\"}}");
    ASSERT_EQ(landing.news.size(), 1u);
    EXPECT_EQ(landing.news[0].title, "F\xEAte");
    EXPECT_EQ(landing.news[0].date, "1.\xA0Mai");
    ASSERT_EQ(landing.events.size(), 1u);
    EXPECT_EQ(landing.events[0].name, "Mar\xE9");
    ASSERT_EQ(landing.proxies.size(), 1u);
    EXPECT_EQ(landing.proxies[0].name, "M\xFCnchen");
    ASSERT_TRUE(landing.countdown);
    EXPECT_EQ(landing.countdown->messageBefore, "\xC0 %s");
    // The euro sign, U+20AC, lies above U+00FF. Nothing takes its place, and the space before it
    // stays.
    EXPECT_EQ(landing.countdown->messageAfter, "Fin ") << "characters beyond Latin-1 are dropped";
    EXPECT_EQ(landing.revision, "r\xE9v");

    EXPECT_EQ(ParseErrorResponse("{\"error\":\"gesperrt_f\xC3\xBCr_dich\"}"), "gesperrt_f\xFCr_dich");
    EXPECT_EQ(ParseCharactersResponse("{\"error\":\"\xC3\xA9\"}").error, "\xE9");
    // Tokens and tickets keep both bytes of the accented letter, because they are handed back as
    // proof and a converted one would no longer match. Error codes, just above, are converted like
    // other texts.
    EXPECT_EQ(ParseLoginResponse("{\"session_token\":\"t\xC3\xA9\"}").sessionToken, "t\xC3\xA9");
    EXPECT_EQ(ParseTicketResponse("{\"ticket\":\"t\xC3\xA9\",\"hostname\":\"h\xC3\xA9\"}").ticket, "t\xC3\xA9");
}

} // namespace
