/*
 * Maps the error codes of the login service to the messages the login screen shows. There is one
 * entry function for each kind of request; the one for logins has its own chain of codes, while
 * those for characters and tickets share AccountText and fall back to a general sentence. Codes
 * are compared by content, and an unrecognised one is appended in brackets so that it stays
 * visible to the player.
 */
#include "login/LoginServiceTexts.h"

#include "login/GameWebsite.h"
#include "login/LoginServiceRecords.h"

namespace {

// A std::string, not a character array, so that the literals below can be joined to it with +.
const std::string Site = GameWebsiteHost;

// Also reached when the service did answer: the character and ticket parsers report "network_" for
// a reply that is no JSON object or has a member of the wrong type.
std::string ConnectionText() {
    return "Could not connect to the login service. Check your internet connection or try again later. "
           "For Talvrin Online service status updates, visit " +
           Site;
}

std::string ServiceText() {
    return "The login service could not serve the request. Please try again later. "
           "For Talvrin Online service status updates, visit " +
           Site;
}

std::string BannedText() {
    return "Your account is currently banned from Talvrin Online. Please log in at " + Site +
           " for more information.";
}

const char RefusedAddressText[] =
    "The login service address set in TALVRIN_SERVICE is not allowed: it must be an https address, or an "
    "http address of this machine (127.0.0.1, ::1 or localhost).";

// Used for requests that carry a session token. LoginErrorText does not use it: there
// "authentication_" ends in the general login failure.
const char ExpiredText[] = "This log in has expired. Please enter your login name and password again.";

// Texts shared by the character and ticket requests; empty when the code has none of them.
std::string AccountText(const std::string& code) {
    if (code == LoginError::Network)
        return ConnectionText();
    if (code == LoginError::RefusedAddress)
        return RefusedAddressText;
    if (code == LoginError::Internal)
        return ServiceText();
    if (code == LoginError::Banned)
        return BannedText();
    if (code == LoginError::Authentication)
        return ExpiredText;
    // The empty string is a signal to the callers, which then use their own fallback; a text added
    // above must therefore never be empty.
    return {};
}

} // namespace

std::string LoginErrorText(const std::string& code) {
    std::string text;
    // Returns before the recovery hint is appended, since the result must be fully empty for this
    // code.
    if (code == LoginError::MissingAuthenticator)
        return text;
    if (code == LoginError::RateLimit)
        text = "You have made too many login attempts. Please wait a few minutes before trying again.";
    else if (code == LoginError::InvalidAuthenticator)
        text = "The given authenticator code is not valid. Check the spelling of the code carefully, and "
               "ensure that the clock of your authenticator is on time.";
    else if (code == LoginError::Network)
        text = ConnectionText();
    else if (code == LoginError::RefusedAddress)
        text = RefusedAddressText;
    else if (code == LoginError::Internal)
        text = ServiceText();
    else
        text = "The login failed. Please check the spelling of your login name and password and try again.";
    // Every other code gets this ending, so "rate_limit" closes with "(rate_limit)".
    return text + "\n\nForgot your login name or password? Visit " + Site + " to recover your account. (" +
           code + ")";
}

std::string CharactersErrorText(const std::string& code) {
    std::string text = AccountText(code);
    // For example, "rate_limit" has no shared text, so the player reads the general sentence
    // followed by "(rate_limit)".
    return text.empty() ? "Could not fetch the character list. Please try again later.\n\n(" + code + ")" : text;
}

std::string TicketErrorText(const std::string& code) {
    // The three world and sale codes are handled only here, as they concern one chosen character;
    // in CharactersErrorText they would get the fallback.
    if (code == LoginError::DefunctWorld)
        return "This character is in a shut down game world. Please log in to your account at " + Site +
               " and transfer the character to another game world.";
    if (code == LoginError::UnavailableWorld)
        return "This character is in an unavailable game world. The game world may not have started yet. "
               "Please log in at " +
               Site + " for the latest status updates.";
    if (code == LoginError::TradeLock)
        return "This character is currently on sale in the Character Market. Log in at " + Site +
               " to manage the auction.";
    std::string text = AccountText(code);
    return text.empty() ? "Could not fetch the login ticket. Please try again later.\n\n(" + code + ")" : text;
}
