// Whether a text shown in the game is a web link, and whether it leads to the game's own sites.
#include "gamescreen/GameScreen.h"

#include "gamescreen/AllowedLinkDomains.h"

namespace {

// Slashes before this index belong to "http://" or "https://".
constexpr size_t HostSearchStart = 9;

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

bool GameScreen::LooksLikeLink(const std::string& text) {
    for (size_t dot = text.find('.', 1); dot != std::string::npos; dot = text.find('.', dot + 1))
        if (dot + 2 < text.size() && IsAsciiLetter(text[dot + 1]) && IsAsciiLetter(text[dot + 2]))
            return true;
    return false;
}

bool GameScreen::FindLink(const std::string& text) {
    std::string host = text.substr(0, text.find('/', HostSearchStart));
    for (const std::string& domain : AllowedLinkDomains)
        if (host == domain || host == "http://" + domain || host == "https://" + domain)
            return true;
    return false;
}
