#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>

// How a crash reporter is set up. Events are JSON objects.
struct CrashReporterOptions {
    // Sees every event when it is captured and again right before it is sent, on whichever
    // thread that happens; false drops the event and forgets its stored copy.
    std::function<bool(nlohmann::json& event)> beforeSend;
    // Where events wait until they are sent, and where a fatal signal leaves its record.
    // Empty: nothing is stored and fatal signals are not recorded.
    std::string databasePath;
    // Events are POSTed here as JSON; empty: they are only stored.
    std::string serviceAddress;
    std::string release;
    std::string environment;
};

// Our small crash reporter: events carry the release, the environment, the tags and the
// contexts set on it; each is stored in the database folder and sent by a thread of its own.
// While it lives, SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL leave a crash record (written
// with async-signal-safe calls only) before the signal goes on to whoever handled it before;
// the next reporter on the same folder turns the record into an event. Events stored but not
// sent are sent by the next reporter.
class CrashReporter {
public:
    explicit CrashReporter(CrashReporterOptions options);
    // Gives waiting events up to two seconds to go out; what is left stays stored.
    ~CrashReporter();
    CrashReporter(const CrashReporter&) = delete;
    CrashReporter& operator=(const CrashReporter&) = delete;

    void SetTag(const std::string& key, const std::string& value);
    void SetContext(const std::string& name, const nlohmann::json& value);
    void RemoveContext(const std::string& name);
    // Adds what the reporter knows (release, environment, tags, contexts) where the event has
    // no value of its own, then stores and sends it.
    void CaptureEvent(nlohmann::json event);

    // A new event with its id, time stamp and platform.
    static nlohmann::json NewEvent();

private:
    class Worker;
    std::unique_ptr<Worker> worker_;
};
