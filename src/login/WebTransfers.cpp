#include "login/WebTransfers.h"

#include "platform/Log.h"

#include <curl/curl.h>

#include <utility>

struct WebTransfers::Transfer {
    CURL* handle = nullptr;
    curl_slist* headers = nullptr;
    // Whether the handle is in the multi handle: a refused request never gets there.
    bool added = false;
    size_t maxBytes = 0;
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
        if (length > transfer->maxBytes - body.size())
            return 0;
        body.append(data, length);
        return length;
    }

    // False when libcurl refused an option.
    bool Prepare(const WebRequest& request, Id id) {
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
    transfer->maxBytes = request.maxBytes;
    transfer->done = std::move(done);
    transfer->handle = curl_easy_init();
    bool ready = multi_ && transfer->handle &&
                 (!request.setup || request.setup(transfer->handle, request.url)) &&
                 transfer->Prepare(request, id);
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
        if (!transfer->added)
            ended.push_back(id);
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
            if (!transfer.reply.transportOk)
                LogFailure("A web request failed", curl_easy_strerror(message->data.result));
            curl_easy_getinfo(transfer.handle, CURLINFO_RESPONSE_CODE, &transfer.reply.status);
            // The message belongs to the handle: nothing of it is read after this.
            curl_multi_remove_handle(multi_, transfer.handle);
            transfer.added = false;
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
