/*
 * Pins the exact player-facing wording that three lookup functions return for an error code. Texts
 * shared by several functions are held once as constants, and each test walks a table of code and
 * text pairs, streaming the code into the failure message so that a broken row names itself. One
 * code may read differently per function: a ban has its own text for the character list and the
 * ticket, but gets the generic failure at login.
 */
#include "login/LoginServiceTexts.h"

#include <gtest/gtest.h>

namespace {

const std::string Connection = "Could not connect to the login service. Check your internet connection or try "
                                "again later. For Talvrin Online service status updates, visit www.talvrinonline.com";
const std::string Service = "The login service could not serve the request. Please try again later. For Talvrin "
                             "Online service status updates, visit www.talvrinonline.com";
const std::string Banned = "Your account is currently banned from Talvrin Online. Please log in at "
                            "www.talvrinonline.com for more information.";
const std::string Refused =
    "The login service address set in TALVRIN_SERVICE is not allowed: it must be an https "
    "address, or an http address of this machine (127.0.0.1, ::1 or localhost).";
// Expected by the list and ticket tables only, whose requests carry a session token; the login
// table has no row for it.
const std::string Expired = "This log in has expired. Please enter your login name and password again.";

struct Case {
    std::string code;
    std::string text;
};

TEST(LoginServiceTexts, LoginErrorsAlwaysEndWithTheCode) {
    // Builds the suffix that login errors add even to the shared texts: for "network_" the
    // expected result is Connection, a blank line, the recovery hint and "(network_)".
    auto tail = [](const std::string& code) {
        return "\n\nForgot your login name or password? Visit www.talvrinonline.com to recover your account. "
               "(" +
               code + ")";
    };
    const Case cases[] = {
        {"rate_limit", "You have made too many login attempts. Please wait a few minutes before trying again."},
        {"invalid_authenticator", "The given authenticator code is not valid. Check the spelling of the code "
                                  "carefully, and ensure that the clock of your authenticator is on time."},
        {"network_", Connection},
        {"refused_address_", Refused},
        {"internal_", Service},
        {"unknown", "The login failed. Please check the spelling of your login name and password and try again."},
        {"banned", "The login failed. Please check the spelling of your login name and password and try again."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoginErrorText(c.code), c.text + tail(c.code)) << c.code;
    // This code gives an empty text without even the tail, so it cannot be a row of the table
    // above, where the tail is added to each row.
    EXPECT_EQ(LoginErrorText("missing_authenticator"), "");
}

TEST(LoginServiceTexts, CharacterListErrors) {
    // The shared texts are expected bare here; only the fallback ends with the code. "trade_lock"
    // falls back in this function although the ticket function has a text for it.
    const Case cases[] = {
        {"network_", Connection},
        {"refused_address_", Refused},
        {"internal_", Service},
        {"banned", Banned},
        {"authentication_", Expired},
        {"trade_lock", "Could not fetch the character list. Please try again later.\n\n(trade_lock)"},
        {"unknown", "Could not fetch the character list. Please try again later.\n\n(unknown)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharactersErrorText(c.code), c.text) << c.code;
}

TEST(LoginServiceTexts, TicketErrors) {
    // The fallback depends on the function as well: "rate_limit" has its own sentence at login but
    // lands in the generic ticket text here.
    const Case cases[] = {
        {"network_", Connection},
        {"refused_address_", Refused},
        {"internal_", Service},
        {"banned", Banned},
        {"authentication_", Expired},
        {"defunct_world", "This character is in a shut down game world. Please log in to your account at "
                          "www.talvrinonline.com and transfer the character to another game world."},
        {"unavailable_world", "This character is in an unavailable game world. The game world may not have "
                              "started yet. Please log in at www.talvrinonline.com for the latest status updates."},
        {"trade_lock", "This character is currently on sale in the Character Market. Log in at "
                       "www.talvrinonline.com to manage the auction."},
        {"rate_limit", "Could not fetch the login ticket. Please try again later.\n\n(rate_limit)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TicketErrorText(c.code), c.text) << c.code;
}

} // namespace
