#pragma once
#include <string>

// The game's web site: its host name appears in texts, its pages open in the browser.
inline constexpr char GameWebsiteHost[] = "www.talvrinonline.com";

// The full address of a page of the site; `path` starts with "/".
inline std::string GameWebPage(const std::string& path) {
    return std::string("https://") + GameWebsiteHost + path;
}

// The account service's site, where players manage and top up their accounts.
inline constexpr char GameAccountHost[] = "account.talvrinonline.com";

inline std::string GameAccountPage(const std::string& path) {
    return std::string("https://") + GameAccountHost + path;
}

// The account site's shop, where everything the client offers to buy with money is sold.
inline std::string GameShopPage() {
    return GameAccountPage("/shop");
}

// The game's wiki, a site of its own.
inline constexpr char GameWikiHost[] = "wiki.talvrinonline.com";

inline std::string GameWikiPage(const std::string& path) {
    return std::string("https://") + GameWikiHost + path;
}

// Where players write to the game staff.
inline constexpr char GameSupportEmail[] = "support@talvrinonline.com";
