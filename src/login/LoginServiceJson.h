#pragma once
#include "login/LoginServiceRecords.h"

#include <string>

// Request bodies are compact JSON with sorted members. Reply parsers never throw and never
// fail: a body that is not what the service promises becomes an error code or defaults.

std::string BuildLoginRequest(const LoginRequest& request);
std::string BuildTicketRequest(const TicketRequest& request);

LoginResponse ParseLoginResponse(const std::string& body);
CharactersResponse ParseCharactersResponse(const std::string& body);
TicketResponse ParseTicketResponse(const std::string& body);
LandingData ParseLandingResponse(const std::string& body);
// The reply's string member "error", else "unknown".
std::string ParseErrorResponse(const std::string& body);
