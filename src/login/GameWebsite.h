#pragma once
#include <string>

// The game's web site: its host name appears in texts, its pages open in the browser.
inline constexpr char GameWebsiteHost[] = "www.talvrinonline.com";

// The full address of a page of the site; `path` starts with "/".
inline std::string GameWebPage(const std::string& path) {
    return std::string("https://") + GameWebsiteHost + path;
}

// The game's wiki, a site of its own.
inline constexpr char GameWikiHost[] = "wiki.talvrinonline.com";

inline std::string GameWikiPage(const std::string& path) {
    return std::string("https://") + GameWikiHost + path;
}

// Where players write to the game staff.
inline constexpr char GameSupportEmail[] = "support@talvrinonline.com";
