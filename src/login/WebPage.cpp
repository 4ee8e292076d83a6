/*
 * Tags an address with the client's campaign query and passes it to the opener that was set, or to
 * the platform launcher when there is none.
 */
#include "login/WebPage.h"

#include "platform/Launcher.h"
#include "platform/PlatformName.h"

namespace {

WebPageOpener& Opener() {
    static WebPageOpener opener;
    return opener;
}

} // namespace

std::string TagWebPageAddress(const std::string& url) {
    size_t hash = url.find('#');
    // Without a "#", `hash` is npos and the head is the whole address; "page#top" splits into
    // "page" and "#top".
    std::string head = url.substr(0, hash);
    std::string fragment = hash == std::string::npos ? std::string() : url.substr(hash);
    return head + "?utm_campaign=client&utm_source=client&utm_medium=" + GetPlatformName() + fragment;
}

void OpenWebPage(const std::string& url) {
    std::string address = TagWebPageAddress(url);
    if (Opener())
        Opener()(address);
    else
        OpenWebAddress(address);
}

WebPageOpener SetWebPageOpener(WebPageOpener opener) {
    // A moved-from function has no specified content, so the slot is assigned anew right after.
    WebPageOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}
