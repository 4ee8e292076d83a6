/*
 * Decides which addresses the client may contact and supplies the three bases it builds them from.
 * The bases are returned as configured; the check falls on the finished address, which
 * SetupServiceHandle passes to IsAllowedServiceAddress for the first request and again for each
 * redirect.
 */
#include "login/ServiceAddress.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>

namespace {

const char ServiceVariable[] = "TALVRIN_SERVICE";
const char DefaultServiceBaseUrl[] = "https://login.talvrinonline.com";
const char DefaultServerStatusPage[] = "https://status.talvrinonline.com/index.php";
const char StatusPagePath[] = "/index.php";
const char DefaultDownloadHost[] = "https://download.talvrinonline.com/";
const char DownloadsPath[] = "/downloads/";

bool IsLoopbackHost(const char* host) {
    if (strcasecmp(host, "localhost") == 0)
        return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host, &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    // libcurl returns an IPv6 host in its brackets, so "[::1]" is cut to "::1" before parsing.
    size_t length = std::strlen(host);
    if (length < 2 || host[0] != '[' || host[length - 1] != ']')
        return false;
    std::string bare(host + 1, length - 2);
    in6_addr v6{};
    return inet_pton(AF_INET6, bare.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

} // namespace

bool IsAllowedServiceAddress(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed)
        return false;
    // Null until libcurl fills them, so the curl_free calls below also hold when parsing stops
    // early.
    char* scheme = nullptr;
    char* host = nullptr;
    bool allowed = false;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        allowed = strcasecmp(scheme, "https") == 0 || (strcasecmp(scheme, "http") == 0 && IsLoopbackHost(host));
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return allowed;
}

std::string GetServiceBaseUrl() {
    const char* configured = std::getenv(ServiceVariable);
    return configured ? configured : DefaultServiceBaseUrl;
}

std::string GetServerStatusPage() {
    const char* configured = std::getenv(ServiceVariable);
    // The path brings its own slash, so the variable is given without a trailing one.
    return configured ? configured + std::string(StatusPagePath) : DefaultServerStatusPage;
}

std::string GetDownloadHost() {
    const char* configured = std::getenv(ServiceVariable);
    return configured ? configured + std::string(DownloadsPath) : DefaultDownloadHost;
}
