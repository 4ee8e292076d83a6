#pragma once
#include <nlohmann/json.hpp>

#include <string>

// The JSON text of a value, with bad UTF-8 in its strings turned into U+FFFD instead of thrown:
// nothing the client writes or sends is worth a crash of its own.
inline std::string JsonText(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
