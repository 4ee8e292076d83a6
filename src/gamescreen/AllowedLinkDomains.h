#pragma once
#include <set>
#include <string>

// The hosts of the game's own web sites, which chat links may open without a warning:
// each of the two domains on its own and with the prefixes www, account, shop, wiki and map.
std::set<std::string> BuildAllowedDomains();
// Built once before main and only read afterwards; hosts are compared by exact text.
extern const std::set<std::string> AllowedLinkDomains;
