#pragma once
#include <string>

// The one way to say on standard error what failed where the player cannot see it. Callers say
// each thing once. Never pass a password, token, ticket or an address that may carry a key.

// One line "Talvrin: <what>: <detail>" (": <detail>" left out when empty). The detail is the
// library's own error text (SDL_GetError, curl_easy_strerror, strerror).
void LogFailure(const std::string& what, const std::string& detail = {});
