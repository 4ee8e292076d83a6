/*
 * Runs the reporter against a listener on this machine and a temporary database folder. A captured
 * event gets the options, tags and contexts added, passes beforeSend, and is stored and sent; its
 * stored copy goes once the listener has accepted it. What could not be sent, or a record left by
 * a fatal signal, is taken up by the next reporter built on the same folder. Most tests keep the
 * reporter in an inner block, because its end has to come before the folder and the requests are
 * checked.
 */
#include "platform/CrashReporter.h"

#include "LoopbackHttpListener.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// With keep false, beforeSend turns every event away, which is how a test has events dropped.
CrashReporterOptions MakeOptions(const std::string& database, const std::string& address, bool keep = true) {
    CrashReporterOptions options;
    options.beforeSend = [keep](json&) { return keep; };
    options.databasePath = database;
    options.serviceAddress = address;
    options.release = "811-test";
    options.environment = "test";
    return options;
}

json ErrorEvent(const std::string& value) {
    json event = CrashReporter::NewEvent();
    // json::array makes the one-element list explicit; with braces alone the library would have to
    // choose between an object and an array.
    event["exception"] = {{"values", json::array({{{"type", "ProtocolError"}, {"value", value}}})}};
    return event;
}

// Counts the .json files alone, so a crash record in the same folder does not add to the number.
size_t StoredEvents(const TempFolder& folder) {
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        count += entry.path().extension() == ".json";
    return count;
}

} // namespace

TEST(CrashReporter, NewEventsHaveAnIdATimeAndAPlatform) {
    json a = CrashReporter::NewEvent();
    json b = CrashReporter::NewEvent();
    ASSERT_TRUE(a["event_id"].is_string());
    EXPECT_EQ(a["event_id"].get<std::string>().size(), 32u);
    EXPECT_NE(a["event_id"], b["event_id"]);
    EXPECT_TRUE(a["timestamp"].is_number());
    EXPECT_EQ(a["platform"], "native");
}

TEST(CrashReporter, EventsCarryTheScopeAndAreSentAsJson) {
    TempFolder database;
    LoopbackHttpListener listener;
    {
        CrashReporter reporter(MakeOptions(database.Path(), listener.Url("/api/events")));
        reporter.SetTag("build.hash", "5cd08425");
        reporter.SetContext("Game", {{"World", "Talvria"}});
        reporter.CaptureEvent(ErrorEvent("first"));
        // The first request is in before the context is removed and the second event captured,
        // which fixes the order of the two requests read below.
        ASSERT_TRUE(listener.WaitForRequests(1));
        reporter.RemoveContext("Game");
        json own = ErrorEvent("second");
        own["release"] = "own release";
        reporter.CaptureEvent(own);
    }
    // Nothing in the block waits for the second event, so the reporter must have sent it by the
    // time it is destroyed.
    ASSERT_EQ(listener.Requests().size(), 2u);
    LoopbackHttpListener::Request request = listener.Requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/events");
    EXPECT_EQ(request.headers["content-type"], "application/json");
    json first = json::parse(request.body);
    EXPECT_EQ(first["release"], "811-test");
    EXPECT_EQ(first["environment"], "test");
    EXPECT_EQ(first["tags"]["build.hash"], "5cd08425");
    EXPECT_EQ(first["contexts"]["Game"]["World"], "Talvria");
    EXPECT_EQ(first["exception"]["values"][0]["value"], "first");
    json second = json::parse(listener.Requests()[1].body);
    EXPECT_FALSE(second["contexts"].contains("Game"));
    // A release that the event already carries wins over the one from the options.
    EXPECT_EQ(second["release"], "own release");
    EXPECT_EQ(StoredEvents(database), 0u);
}

TEST(CrashReporter, ADroppedEventIsNeitherStoredNorSent) {
    TempFolder database;
    LoopbackHttpListener listener;
    {
        CrashReporter reporter(MakeOptions(database.Path(), listener.Url(), false));
        reporter.CaptureEvent(ErrorEvent("dropped"));
    }
    // That nothing arrives can only be shown by waiting a while; the reporter is already gone, so
    // 200 milliseconds are enough to notice a stray request.
    EXPECT_FALSE(listener.WaitForRequests(1, std::chrono::milliseconds(200)));
    EXPECT_EQ(StoredEvents(database), 0u);
}

// Three reporters share one folder: the first has no address, the second is answered with status
// 500, the third succeeds. Neither of the later two captures anything, so what they send must come
// from disk, and the event may be deleted only after the success.
TEST(CrashReporter, EventsWaitOnDiskUntilTheyCanBeSent) {
    TempFolder database;
    {
        CrashReporter reporter(MakeOptions(database.Path(), ""));
        reporter.CaptureEvent(ErrorEvent("kept"));
    }
    EXPECT_EQ(StoredEvents(database), 1u);
    {
        LoopbackHttpListener refusing(500);
        CrashReporter reporter(MakeOptions(database.Path(), refusing.Url()));
        ASSERT_TRUE(refusing.WaitForRequests(1));
    }
    EXPECT_EQ(StoredEvents(database), 1u);
    LoopbackHttpListener listener;
    {
        CrashReporter reporter(MakeOptions(database.Path(), listener.Url()));
        ASSERT_TRUE(listener.WaitForRequests(1));
    }
    EXPECT_EQ(json::parse(listener.Requests()[0].body)["exception"]["values"][0]["value"], "kept");
    EXPECT_EQ(StoredEvents(database), 0u);
}

TEST(CrashReporter, AFatalSignalLeavesARecordThatTheNextStartReports) {
    struct Case {
        int signal;
        const char* type;
    } cases[] = {{SIGILL, "SIGILL"}, {SIGABRT, "SIGABRT"}};
    for (const Case& c : cases) {
        TempFolder database;
        // The death test runs its block in a child process, so the signal ends that process and
        // not the tests, while the record it writes stays in the folder for the next reporter.
        EXPECT_DEATH(
            {
                CrashReporter reporter(MakeOptions(database.Path(), ""));
                std::raise(c.signal);
            },
            "");
        ASSERT_TRUE(fs::exists(database.File("crash-record")));
        LoopbackHttpListener listener;
        {
            CrashReporter reporter(MakeOptions(database.Path(), listener.Url()));
            ASSERT_TRUE(listener.WaitForRequests(1));
        }
        json event = json::parse(listener.Requests()[0].body);
        EXPECT_EQ(event["level"], "fatal");
        ASSERT_EQ(event["exception"]["values"].size(), 1u);
        EXPECT_EQ(event["exception"]["values"][0]["type"], c.type);
        EXPECT_EQ(event["release"], "811-test");
        // The record goes once it is reported, or each later start would report the same crash
        // again.
        EXPECT_FALSE(fs::exists(database.File("crash-record")));
    }
}

TEST(CrashReporter, WithoutADatabaseNothingIsWrittenAndSignalsAreLeftAlone) {
    LoopbackHttpListener listener;
    struct sigaction before {};
    // A null new action makes sigaction just read the current handler, here before and below while
    // the reporter lives.
    sigaction(SIGSEGV, nullptr, &before);
    {
        CrashReporter reporter(MakeOptions("", listener.Url()));
        struct sigaction during {};
        sigaction(SIGSEGV, nullptr, &during);
        EXPECT_EQ(during.sa_handler, before.sa_handler);
        reporter.CaptureEvent(ErrorEvent("only sent"));
        ASSERT_TRUE(listener.WaitForRequests(1));
    }
}

// Bytes that are not UTF-8 must never stop a report, neither where it is stored nor where the
// sending thread writes it out.
TEST(CrashReporter, TextsThatAreNotUtf8AreSentWithReplacementCharacters) {
    for (bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "stored" : "only sent");
        TempFolder database;
        LoopbackHttpListener listener;
        {
            CrashReporter reporter(MakeOptions(stored ? database.Path() : "", listener.Url()));
            // The byte F6 cannot stand alone in UTF-8 and is expected back as EF BF BD, the
            // replacement character. The h after it also ends the hex escape, which would
            // otherwise take in further hex digits.
            reporter.SetContext("Game", {{"World", "Nordh\xF6he"}});
            EXPECT_NO_THROW(reporter.CaptureEvent(ErrorEvent("bad \xFF byte")));
            ASSERT_TRUE(listener.WaitForRequests(1));
        }
        json event = json::parse(listener.Requests().at(0).body);
        EXPECT_EQ(event["contexts"]["Game"]["World"], "Nordh\xEF\xBF\xBDhe");
        EXPECT_EQ(event["exception"]["values"][0]["value"], "bad \xEF\xBF\xBD byte");
    }
}
