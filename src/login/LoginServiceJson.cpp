/*
 * Builds the JSON bodies sent to the login service and turns its replies into records. The reply
 * parsers first run Parse and then check for an object, so text that is not JSON and JSON of
 * another kind take the same path. The character and ticket parsers next let ReadReplyObject
 * settle errors, then copy members through the Read helpers, where one wrong type fails the whole
 * reply. The landing parser is lenient instead: it skips each unusable entry and keeps the rest.
 */
#include "login/LoginServiceJson.h"

#include "engine/TextEncoding.h"
#include "platform/JsonText.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// The last argument turns exceptions off: malformed text gives a discarded value, for which
// is_object() is false, so callers need no separate check for bad JSON.
json Parse(const std::string& body) {
    return json::parse(body, nullptr, false);
}

// The result points into `value` and is valid only as long as that lives unchanged. A member
// holding JSON null is still found, so the Read helpers treat it as a wrong type, not as missing.
const json* Member(const json& value, const char* name) {
    if (!value.is_object())
        return nullptr;
    auto it = value.find(name);
    return it == value.end() ? nullptr : &*it;
}

// Guards the `value[name]` reads below: on a const json that operator requires the key to exist,
// and get<std::string>() throws for any other type.
bool HasString(const json& value, const char* name) {
    const json* member = Member(value, name);
    return member && member->is_string();
}

// The service's texts are UTF-8; inside the client every text is Latin-1.
std::string Text(const json& value) {
    return Utf8ToLatin1(value.get<std::string>());
}

// Signed and unsigned integers both pass; a number written as 1.0 is a float to the library and
// does not.
bool HasInteger(const json& value, const char* name) {
    const json* member = Member(value, name);
    return member && member->is_number_integer();
}

// Reads an optional member of the expected kind into `out`; false when the member is present
// with another type, which the caller treats like a reply that is not JSON at all.
bool ReadString(const json& value, const char* name, std::string& out) {
    const json* member = Member(value, name);
    // A missing member leaves `out` at its default: CharacterEntry::level stays 1,
    // TicketResponse::zp stays true.
    if (!member)
        return true;
    if (!member->is_string())
        return false;
    out = member->get<std::string>();
    return true;
}

// A string member that the client shows or keeps as its own text, converted to Latin-1.
bool ReadText(const json& value, const char* name, std::string& out) {
    if (!ReadString(value, name, out))
        return false;
    // This also runs when the member is missing and then converts what `out` held before, so `out`
    // must not come in holding Latin-1 text.
    out = Utf8ToLatin1(out);
    return true;
}

template <typename Integer> bool ReadInteger(const json& value, const char* name, Integer& out) {
    const json* member = Member(value, name);
    if (!member)
        return true;
    if (!member->is_number_integer())
        return false;
    // The parser stores non-negative integers as unsigned and negative ones as signed, so 7 is
    // read through uint64_t and -1 through int64_t.
    out = member->is_number_unsigned() ? static_cast<Integer>(member->get<uint64_t>())
                                       : static_cast<Integer>(member->get<int64_t>());
    return true;
}

// Takes only the JSON literals true and false; 0, 1 or "true" count as a wrong type.
bool ReadBool(const json& value, const char* name, bool& out) {
    const json* member = Member(value, name);
    if (!member)
        return true;
    if (!member->is_boolean())
        return false;
    out = member->get<bool>();
    return true;
}

// A reply that is no JSON object is a network failure; one that names an error carries it.
// False when the response already holds its outcome.
template <typename Response>
bool ReadReplyObject(const json& value, Response& response) {
    if (!value.is_object()) {
        response.error = LoginError::Network;
        return false;
    }
    // An "error" that is not a string, such as null, does not count, and the reply is read on as a
    // normal one.
    if (HasString(value, "error")) {
        response.error = Text(value["error"]);
        return false;
    }
    return true;
}

bool ReadCharacter(const json& value, CharacterEntry& entry) {
    int32_t id = 0;
    // The chain stops at the first wrong type and leaves the entry half filled;
    // ParseCharactersResponse then discards the whole list.
    bool ok = ReadInteger(value, "id", id) && ReadText(value, "name", entry.name) &&
              ReadString(value, "world", entry.worldId) && ReadInteger(value, "level", entry.level) &&
              ReadString(value, "outfit", entry.outfit) &&
              ReadText(value, "characterClass", entry.characterClass);
    entry.id = id;
    // Derived after the read above because `worldId` must stay as sent: an é is the bytes C3 A9
    // there and the single byte E9 in `world`.
    entry.world = Utf8ToLatin1(entry.worldId);
    return ok;
}

} // namespace

std::string BuildLoginRequest(const LoginRequest& request) {
    json body = json::object();
    body["login_name"] = request.loginName;
    body["password"] = request.password;
    // Without a code the member is left out altogether, not sent as null. With one, the inner
    // pairs each start with a string, which makes the library build an object and not an array.
    if (request.authenticator)
        body["authenticator"] = {{"type", request.authenticator->type},
                                 {"response", request.authenticator->response}};
    return JsonText(body);
}

// `world` goes out unconverted, so it has to be the UTF-8 name from CharacterEntry::worldId, not
// the Latin-1 one.
std::string BuildTicketRequest(const TicketRequest& request) {
    return JsonText(json{{"characterId", request.characterId}, {"world", request.world}});
}

LoginResponse ParseLoginResponse(const std::string& body) {
    LoginResponse response;
    json value = Parse(body);
    std::string token;
    // No "error" member is looked at here, unlike in the character and ticket parsers;
    // ParseErrorResponse is what reads one.
    if (!value.is_object() || !ReadString(value, "session_token", token))
        response.error = LoginError::Unknown;
    else
        response.sessionToken = std::move(token);
    return response;
}

CharactersResponse ParseCharactersResponse(const std::string& body) {
    CharactersResponse response;
    json value = Parse(body);
    if (!ReadReplyObject(value, response))
        return response;
    bool ok = true;
    const json* characters = Member(value, "characters");
    if (characters && characters->is_array()) {
        for (const json& element : *characters) {
            // The limit counts kept entries, so elements skipped below for not being objects do
            // not use it up.
            if (response.characters.size() >= MaxCharacters)
                break;
            if (!element.is_object())
                continue;
            CharacterEntry entry;
            // Once one entry has failed, later ones are no longer read and go in with defaults;
            // that does no harm, as the failure below throws the list away.
            ok = ok && ReadCharacter(element, entry);
            response.characters.push_back(std::move(entry));
        }
    }
    ok = ok && ReadInteger(value, "premium", response.premiumEnd) &&
         ReadBool(value, "marketingConsent", response.marketingConsent);
    // A fresh record is returned so that no half-read characters travel along with the error.
    if (!ok)
        return FailedResponse<CharactersResponse>(LoginError::Network);
    return response;
}

TicketResponse ParseTicketResponse(const std::string& body) {
    TicketResponse response;
    json value = Parse(body);
    if (!ReadReplyObject(value, response))
        return response;
    // Stops at the first member of a wrong type; the fields read until then are dropped with the
    // record.
    bool ok = ReadString(value, "ticket", response.ticket) &&
              ReadString(value, "hostname", response.hostname) &&
              ReadInteger(value, "port", response.port) && ReadBool(value, "zp", response.zp);
    if (!ok)
        return FailedResponse<TicketResponse>(LoginError::Network);
    return response;
}

LandingData ParseLandingResponse(const std::string& body) {
    LandingData landing;
    json value = Parse(body);
    // LandingData has no error field: an unusable body gives an empty record. LoginStore sets
    // `loaded`, not this parser.
    if (!value.is_object())
        return landing;
    // Static because the lambda returns a reference: a temporary array would be gone before the
    // loop ran over it.
    static const json NoElements = json::array();
    auto elements = [&value](const char* name) -> const json& {
        const json* member = Member(value, name);
        return member && member->is_array() ? *member : NoElements;
    };
    for (const json& item : elements("news")) {
        if (landing.news.size() >= MaxNewsEntries)
            break;
        // An entry lacking any of the three is skipped alone and not counted: of 70 entries with
        // 10 incomplete, the other 60 are kept.
        if (HasInteger(item, "id") && HasString(item, "title") && HasString(item, "date"))
            landing.news.push_back({item["id"].get<int64_t>(), Text(item["title"]), Text(item["date"])});
    }
    for (const json& item : elements("events")) {
        if (landing.events.size() >= MaxEvents)
            break;
        if (HasString(item, "name") && HasInteger(item, "startTime") && HasInteger(item, "endTime"))
            landing.events.push_back({Text(item["name"]), item["startTime"].get<int64_t>(),
                                      item["endTime"].get<int64_t>()});
    }
    for (const json& item : elements("proxies")) {
        if (landing.proxies.size() >= MaxProxies)
            break;
        // The address is kept as sent; only the name, a text of the client, is converted.
        if (HasString(item, "name") && HasString(item, "ipAddress"))
            landing.proxies.push_back({Text(item["name"]), item["ipAddress"].get<std::string>()});
    }
    const json* countdown = Member(value, "countdown");
    // All three members must be there, else the optional stays empty.
    if (countdown && HasString(*countdown, "messageBefore") && HasString(*countdown, "messageAfter") &&
        HasInteger(*countdown, "endTime"))
        landing.countdown = LandingCountdown{Text((*countdown)["messageBefore"]), Text((*countdown)["messageAfter"]),
                                             (*countdown)["endTime"].get<int64_t>()};
    const json* version = Member(value, "version");
    // Version and revision are taken together or not at all, so they cannot come from different
    // replies.
    if (version && HasInteger(*version, "version") && HasString(*version, "revision")) {
        landing.version = static_cast<int>((*version)["version"].get<int64_t>());
        landing.revision = Text((*version)["revision"]);
    }
    return landing;
}

std::string ParseErrorResponse(const std::string& body) {
    json value = Parse(body);
    return HasString(value, "error") ? Text(value["error"]) : LoginError::Unknown;
}
