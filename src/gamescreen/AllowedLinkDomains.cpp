/*
 * Builds the set of hosts from two domains, each bare and with five prefixes, which makes twelve
 * entries.
 */
#include "gamescreen/AllowedLinkDomains.h"

std::set<std::string> BuildAllowedDomains() {
    std::set<std::string> hosts;
    for (const char* domain : {"talvrinonline.com", "talvrin.com"}) {
        hosts.insert(domain);
        for (const char* prefix : {"www.", "account.", "shop.", "wiki.", "map."})
            hosts.insert(std::string(prefix) + domain);
    }
    return hosts;
}

// Filled during static initialisation, so initialisers in other source files cannot count on it
// being ready.
const std::set<std::string> AllowedLinkDomains = BuildAllowedDomains();
