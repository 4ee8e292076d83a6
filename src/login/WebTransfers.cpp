#include "login/WebTransfers.h"

#include "platform/Log.h"

#include <curl/curl.h>
#include <strings.h>

#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

const char RefusedFailure[] = "The request was refused before it was sent";

// "scheme://host:port" of an address, empty when it cannot be read.
std::string Origin(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed)
        return {};
    std::string origin;
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
        origin = std::string(scheme) + "://" + host + ":" + port;
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(parsed);
    return origin;
}

bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool IsAuthorization(const std::string& header) {
    static const char Name[] = "Authorization:";
    return strncasecmp(header.c_str(), Name, sizeof Name - 1) == 0;
}

} // namespace

struct WebTransfers::Transfer {
    CURL* handle = nullptr;
    curl_slist* headers = nullptr;
    // Whether the handle is in the multi handle: a refused request never gets there.
    bool added = false;
    // What the current hop sends; a followed redirect changes its address (and maybe method).
    WebRequest request;
    int redirects = 0;
    // When the request's time-out runs out; unused without one.
    Clock::time_point deadline{};
    WebReply reply;
    Done done;

    ~Transfer() {
        if (handle)
            curl_easy_cleanup(handle);
        curl_slist_free_all(headers);
    }

    // libcurl's body sink; refusing bytes past the limit fails the transfer.
    static size_t Collect(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        std::string& body = transfer->reply.body;
        size_t length = size * count;
        if (length > transfer->request.maxBytes - body.size())
            return 0;
        body.append(data, length);
        return length;
    }

    // Sets the handle up for the current hop: the caller's rules, then the time left, the address,
    // body and headers. False when the rules refuse the address or libcurl refused an option.
    bool Prepare(Id id, std::chrono::milliseconds timeLeft) {
        curl_easy_reset(handle);
        curl_slist_free_all(headers);
        headers = nullptr;
        reply = {};
        if (request.setup && !request.setup(handle, request.url))
            return false;
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
        if (request.timeout.count() > 0)
            curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeLeft.count()));
        bool ok = curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str()) == CURLE_OK;
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(handle, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
        for (const std::string& header : request.headers) {
            if (curl_slist* grown = curl_slist_append(headers, header.c_str()))
                headers = grown;
        }
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
        if (request.postBody) {
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request.postBody->size()));
            ok =
                ok && curl_easy_setopt(handle, CURLOPT_COPYPOSTFIELDS, request.postBody->c_str()) == CURLE_OK;
        }
        return ok;
    }

    enum class Next { Ended, Followed };

    // After a finished hop: a redirect within the limit becomes the next hop, set up and checked
    // like the first one; anything else ends the transfer.
    Next FollowRedirect(Id id) {
        char* location = nullptr;
        curl_easy_getinfo(handle, CURLINFO_REDIRECT_URL, &location);
        if (request.maxRedirects == 0 || !IsRedirect(reply.status) || !location)
            return Next::Ended;
        if (redirects == request.maxRedirects) {
            Fail(curl_easy_strerror(CURLE_TOO_MANY_REDIRECTS));
            return Next::Ended;
        }
        std::string target = location;
        ++redirects;
        if (reply.status == 303 || ((reply.status == 301 || reply.status == 302) && request.postBody))
            request.postBody.reset();
        if (Origin(target) != Origin(request.url))
            std::erase_if(request.headers, IsAuthorization);
        request.url = std::move(target);
        // libcurl times each hop alone, so a hop only gets what the earlier ones left; a zero
        // would mean no bound at all to libcurl.
        auto timeLeft = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (request.timeout.count() > 0 && timeLeft.count() <= 0) {
            Fail(curl_easy_strerror(CURLE_OPERATION_TIMEDOUT));
            return Next::Ended;
        }
        if (!Prepare(id, timeLeft)) {
            Fail("redirected to an address that is not allowed");
            return Next::Ended;
        }
        return Next::Followed;
    }

    void Fail(const char* reason) {
        LogFailure("A web request failed", reason);
        reply = {};
        reply.failure = reason;
    }
};

WebTransfers::WebTransfers() = default;

WebTransfers::~WebTransfers() {
    for (auto& [id, transfer] : transfers_) {
        if (transfer->added)
            curl_multi_remove_handle(multi_, transfer->handle);
    }
    transfers_.clear();
    if (multi_)
        curl_multi_cleanup(multi_);
}

WebTransfers::Id WebTransfers::Start(WebRequest request, Done done) {
    Id id = nextId_++;
    if (!multi_)
        multi_ = curl_multi_init();
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    transfer->deadline = Clock::now() + transfer->request.timeout;
    transfer->handle = curl_easy_init();
    bool ready = multi_ && transfer->handle && transfer->Prepare(id, transfer->request.timeout);
    transfer->added = ready && curl_multi_add_handle(multi_, transfer->handle) == CURLM_OK;
    transfers_.emplace(id, std::move(transfer));
    return id;
}

void WebTransfers::Abort(Id id) {
    auto found = transfers_.find(id);
    if (found == transfers_.end())
        return;
    if (found->second->added)
        curl_multi_remove_handle(multi_, found->second->handle);
    transfers_.erase(found);
}

void WebTransfers::Poll() {
    std::vector<Id> ended;
    // A refused request ends at the first poll after it was started.
    for (auto& [id, transfer] : transfers_) {
        if (!transfer->added) {
            transfer->reply.failure = RefusedFailure;
            ended.push_back(id);
        }
    }
    if (multi_) {
        int running = 0;
        curl_multi_perform(multi_, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            char* tag = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &tag);
            auto found = transfers_.find(static_cast<Id>(reinterpret_cast<uintptr_t>(tag)));
            if (found == transfers_.end())
                continue;
            Transfer& transfer = *found->second;
            transfer.reply.transportOk = message->data.result == CURLE_OK;
            if (!transfer.reply.transportOk) {
                transfer.reply.failure = curl_easy_strerror(message->data.result);
                LogFailure("A web request failed", transfer.reply.failure.c_str());
            }
            curl_easy_getinfo(transfer.handle, CURLINFO_RESPONSE_CODE, &transfer.reply.status);
            // The message belongs to the handle: nothing of it is read after this.
            curl_multi_remove_handle(multi_, transfer.handle);
            transfer.added = false;
            if (transfer.reply.transportOk &&
                transfer.FollowRedirect(found->first) == Transfer::Next::Followed)
                transfer.added = curl_multi_add_handle(multi_, transfer.handle) == CURLM_OK;
            if (!transfer.added)
                ended.push_back(found->first);
        }
    }
    // The map is consistent before any callback runs, and a transfer that an earlier callback
    // aborted is gone from it by then.
    for (Id id : ended) {
        auto found = transfers_.find(id);
        if (found == transfers_.end())
            continue;
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        transfers_.erase(found);
        if (transfer->done)
            transfer->done(std::move(transfer->reply));
    }
}

bool WebTransfers::IsRunning(Id id) const {
    return transfers_.count(id) != 0;
}

WebProgress WebTransfers::Progress(Id id) const {
    WebProgress progress;
    auto found = transfers_.find(id);
    if (found == transfers_.end() || !found->second->added)
        return progress;
    curl_off_t received = 0;
    curl_off_t expected = -1;
    curl_easy_getinfo(found->second->handle, CURLINFO_SIZE_DOWNLOAD_T, &received);
    curl_easy_getinfo(found->second->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
    progress.received = received;
    progress.expected = expected;
    return progress;
}
