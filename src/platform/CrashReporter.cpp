/*
 * Collects events as JSON, keeps a copy of each on disk when there is a folder, and posts them
 * from a background thread. A captured event is completed from the shared scope, shown to the
 * filter, stored and queued; the thread takes it from the queue, filters it again and sends it.
 * The stored copy goes only when the event was delivered or dropped, so a failed send is tried
 * again by the next reporter on the folder rather than by this one. A crash record left by an
 * earlier run enters the same path as an ordinary event.
 */
#include "platform/CrashReporter.h"

#include "platform/AtomicFile.h"
#include "platform/CrashRecord.h"
#include "platform/Folders.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/SystemClock.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr auto CloseTimeLimit = std::chrono::seconds(2);
constexpr long RequestTimeLimitMs = 5000;
constexpr const char* CrashRecordName = "/crash-record";

// An event waiting for the thread. The path is empty when the event has no copy on disk, and then
// a failed send loses it.
struct Pending {
    json event;
    std::string storedPath;
};

// Stored events are named by their id, so only ids of our own form name a file.
bool IsEventId(const json& id) {
    // The type is tested first because get_ref throws when the value is not a string.
    if (!id.is_string() || id.get_ref<const std::string&>().size() != 32)
        return false;
    for (char c : id.get_ref<const std::string&>()) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// Takes the answer's body and drops it; without a callback libcurl prints it to standard output.
// Returning less than the full size would make the transfer fail.
size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// One POST of the event; true on a 2xx answer.
bool Post(const std::string& address, const std::string& body, long timeLimitMs) {
    CURL* curl = curl_easy_init();
    if (!curl)
        return false;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps this pointer without copying the text, so the body must live until the request
    // is done.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed, so a 302 counts as not sent and the stored copy stays.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Requests run on a thread of their own, where libcurl must not use signals for its timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeLimitMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeLimitMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    long status = 0;
    CURLcode sent = curl_easy_perform(curl);
    if (sent == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    else
        LogFailure("Couldn't send a crash report", curl_easy_strerror(sent));
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return status >= 200 && status < 300;
}

// Two 64-bit numbers give 16 hex digits each, the lowest four bits first: a value ending in 0x2f
// starts with "f2". The engine is shared, so the lock lets several threads make events at once.
std::string RandomHex32() {
    static std::mutex mutex;
    static std::mt19937_64 engine{std::random_device{}()};
    std::lock_guard lock(mutex);
    static const char digits[] = "0123456789abcdef";
    std::string id;
    for (int part = 0; part < 2; ++part) {
        uint64_t value = engine();
        for (int i = 0; i < 16; ++i, value >>= 4)
            id += digits[value & 15];
    }
    return id;
}

} // namespace

class CrashReporter::Worker {
public:
    explicit Worker(CrashReporterOptions options) : options_(std::move(options)) {
        scope_["release"] = options_.release;
        scope_["environment"] = options_.environment;
        curl_global_init(CURL_GLOBAL_DEFAULT);
        if (!options_.databasePath.empty() && CreatePrivateFolder(options_.databasePath)) {
            // Stored events are queued before the crash event is captured. The other way round,
            // the copy that Capture writes would be found in the folder and queued a second time.
            QueueStoredEvents();
            std::string record = options_.databasePath + CrashRecordName;
            if (std::optional<int> signal = TakeCrashRecord(record))
                Capture(CrashEvent(*signal));
            // The old record is taken before arming, since a new fatal signal would overwrite it.
            armed_ = ArmCrashRecord(record);
        }
        thread_ = std::thread([this] { Run(); });
    }

    ~Worker() {
        // Another reporter may hold the one recorder, so only the one that armed it puts the
        // handlers back.
        if (armed_)
            DisarmCrashRecord();
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
            closeDeadline_ = std::chrono::steady_clock::now() + CloseTimeLimit;
        }
        wake_.notify_all();
        // The thread must end before libcurl is cleaned up and before the queue and locks it uses
        // are destroyed.
        thread_.join();
        curl_global_cleanup();
    }

    void Capture(json event) {
        {
            std::lock_guard lock(scopeMutex_);
            // The event's own values win. With tags a=1 in the event and a=2, b=3 in the scope,
            // the result is a=1, b=3, because emplace leaves an existing key alone.
            for (const auto& [key, value] : scope_.items()) {
                if (!event.contains(key))
                    event[key] = value;
                else if (event[key].is_object() && value.is_object())
                    for (const auto& [inner, innerValue] : value.items())
                        event[key].emplace(inner, innerValue);
            }
        }
        // The filter runs with neither lock held, so it may itself set a tag or context. A refused
        // event never reaches the disk.
        if (!options_.beforeSend(event))
            return;
        std::string stored;
        if (!options_.databasePath.empty() && IsEventId(event.value("event_id", json()))) {
            stored = options_.databasePath + "/" + event["event_id"].get<std::string>() + ".json";
            // When the copy cannot be written the event is still queued, and is sent from memory
            // only.
            if (!WriteFileAtomically(stored, JsonText(event)))
                stored.clear();
        }
        Queue({std::move(event), stored});
    }

    // A null value removes the key. The group is looked up first because indexing would create it
    // as null, and erasing a key from null throws.
    void SetScope(const std::string& group, const std::string& key, const json* value) {
        std::lock_guard lock(scopeMutex_);
        if (value)
            scope_[group][key] = *value;
        else if (scope_.contains(group))
            scope_[group].erase(key);
    }

private:
    json CrashEvent(int signal) {
        json event = NewEvent();
        event["level"] = "fatal";
        event["exception"] = {
            {"values", json::array({{{"type", SignalName(signal)},
                                     {"value", "The client ended on a fatal signal."},
                                     {"mechanism", {{"type", "signalhandler"}, {"handled", false}}}}})}};
        return event;
    }

    void QueueStoredEvents() {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(options_.databasePath, error)) {
            // This passes over the crash record and unfinished temporaries: "x.json.tmp-Ab12cd"
            // has the extension ".tmp-Ab12cd".
            if (!entry.is_regular_file(error) || entry.path().extension() != ".json")
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // With exceptions off, broken text gives a discarded value, which is not an object, so
            // the file is removed below and not read again at each start.
            json event = json::parse(text.str(), nullptr, false);
            if (event.is_object())
                Queue({std::move(event), entry.path().string()});
            else
                fs::remove(entry.path(), error);
        }
    }

    void Queue(Pending pending) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(pending));
        }
        wake_.notify_all();
    }

    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            // The condition is tested before sleeping, so events queued before the thread started
            // are not missed. When closing, the queue is still worked through until it is empty or
            // the deadline has passed.
            wake_.wait(lock, [this] { return closing_ || !queue_.empty(); });
            if (queue_.empty())
                return;
            long timeLimit = RequestTimeLimitMs;
            if (closing_) {
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    closeDeadline_ - std::chrono::steady_clock::now());
                // Zero must not go on to libcurl, which takes it as no time limit at all.
                if (left.count() <= 0)
                    return;
                // With 800 ms left before the deadline, a request gets 800 ms instead of 5000.
                timeLimit = std::min<long>(timeLimit, static_cast<long>(left.count()));
            }
            Pending pending = std::move(queue_.front());
            queue_.pop_front();
            // The lock is released during the request so that capturing an event does not wait for
            // the network.
            lock.unlock();
            Send(pending, timeLimit);
            lock.lock();
        }
    }

    void Send(Pending& pending, long timeLimit) {
        bool done = false;
        // An event the filter now refuses counts as done, so its copy is deleted unsent. Without a
        // service address nothing is done and the copy stays.
        if (!options_.beforeSend(pending.event))
            done = true;
        else if (!options_.serviceAddress.empty())
            done = Post(options_.serviceAddress, JsonText(pending.event), timeLimit);
        if (done && !pending.storedPath.empty())
            std::remove(pending.storedPath.c_str());
    }

    const CrashReporterOptions options_;
    bool armed_ = false;
    std::mutex scopeMutex_;
    json scope_ = json::object();
    // Guards the queue, the closing flag and the deadline; the scope has its own lock.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Pending> queue_;
    bool closing_ = false;
    std::chrono::steady_clock::time_point closeDeadline_;
    std::thread thread_;
};

CrashReporter::CrashReporter(CrashReporterOptions options)
    : worker_(std::make_unique<Worker>(std::move(options))) {}

// Defined here because the unique_ptr needs the complete Worker to delete it.
CrashReporter::~CrashReporter() = default;

void CrashReporter::SetTag(const std::string& key, const std::string& value) {
    json text = value;
    worker_->SetScope("tags", key, &text);
}

void CrashReporter::SetContext(const std::string& name, const json& value) {
    worker_->SetScope("contexts", name, &value);
}

void CrashReporter::RemoveContext(const std::string& name) {
    worker_->SetScope("contexts", name, nullptr);
}

void CrashReporter::CaptureEvent(json event) {
    worker_->Capture(std::move(event));
}

json CrashReporter::NewEvent() {
    return {
        {"event_id", RandomHex32()},
        {"timestamp", static_cast<double>(SystemUnixMilliseconds()) / 1000.0},
        {"platform", "native"},
        {"level", "error"},
    };
}
