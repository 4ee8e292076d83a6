#pragma once
#include <string>

// What the login screen shows for the login service's progress and failures.

inline constexpr char LoginErrorTitle[] = "Login Error";
inline constexpr char ConnectingTitle[] = "Connecting";
inline constexpr char ConnectingToLoginService[] = "Connecting to the login service...";
inline constexpr char GettingPlayerCharacters[] = "Getting player characters...";
inline constexpr char IssuingLoginTicket[] = "Issuing login ticket...";

// The text for a failed login; empty for "missing_authenticator", which asks for a code instead.
std::string LoginErrorText(const std::string& code);
std::string CharactersErrorText(const std::string& code);
std::string TicketErrorText(const std::string& code);
