#pragma once
#include <string>

// Says once on standard error what failed where the player cannot see it, as one line
// "Talvrin: <what>: <detail>" (": <detail>" left out when empty). The detail is the library's
// own error text (SDL_GetError, curl_easy_strerror, strerror). Never pass a password, token,
// ticket or an address that may carry a key.
void LogFailure(const std::string& what, const std::string& detail = {});
