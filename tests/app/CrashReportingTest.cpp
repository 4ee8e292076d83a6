/*
 * Drives the process-wide crash reporter against a listener on this machine and reads back the
 * JSON bodies that arrive. The reporter's state outlives a test, so the fixture points it at its
 * own listener first and takes consent, game context and address back at the end. Apart from the
 * case without consent, the tests grant it themselves, directly or through the stored option, then
 * capture an exception and wait for its request before parsing it.
 */
#include "app/CrashReporting.h"

#include "settings/Options.h"

#include "IsolatedConfig.h"
#include "LoopbackHttpListener.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class CrashReportingTest : public testing::Test {
protected:
    CrashReportingTest() { CrashReporting::SetServiceAddress(listener.Url("/report")); }
    // Runs before the members are destroyed, so the listener still exists while the reporter is
    // being switched off.
    ~CrashReportingTest() override {
        CrashReporting::SetConsent(false);
        CrashReporting::ClearGameContext();
        CrashReporting::SetServiceAddress("");
    }

    // at() throws for a request that has not arrived, so a test first asserts
    // WaitForRequests(index + 1).
    json Received(size_t index) const { return json::parse(listener.Requests().at(index).body); }
    // A missing folder and an empty one both pass: the reporter may create it, but leave no file
    // there.
    bool NothingWritten() const {
        std::error_code error;
        return !fs::exists(config.AppData() + "/sentry", error) || fs::is_empty(config.AppData() + "/sentry");
    }

    IsolatedConfig config;
    LoopbackHttpListener listener;
};

} // namespace

TEST_F(CrashReportingTest, WithoutConsentNothingIsWrittenOrSent) {
    CrashReporting::CaptureException("ProtocolError", "before any consent");
    CrashReporting::Apply();
    CrashReporting::CaptureException("ProtocolError", "still none");
    EXPECT_FALSE(CrashReporting::IsStarted());
    // Absence shows only by waiting, so this spends its full 300 ms when the test passes.
    EXPECT_FALSE(listener.WaitForRequests(1, std::chrono::milliseconds(300)));
    EXPECT_TRUE(NothingWritten());
}

TEST_F(CrashReportingTest, WithConsentAnExceptionEventReachesTheService) {
    CrashReporting::SetConsent(true);
    ASSERT_TRUE(CrashReporting::IsStarted());
    CrashReporting::SetWorldContext("Talvria");
    CrashReporting::CaptureException("ProtocolError", "Networking error (12 3 / 40)");
    ASSERT_TRUE(listener.WaitForRequests(1));
    json event = Received(0);
    ASSERT_EQ(event["exception"]["values"].size(), 1u);
    EXPECT_EQ(event["exception"]["values"][0]["type"], "ProtocolError");
    EXPECT_EQ(event["exception"]["values"][0]["value"], "Networking error (12 3 / 40)");
    EXPECT_EQ(event["release"], "811-test");
    EXPECT_EQ(event["environment"], "test");
    EXPECT_EQ(event["tags"]["build.hash"], "5cd08425");
    EXPECT_EQ(event["tags"]["build.revision"], "811----5cd08425");
    EXPECT_FALSE(event["tags"].contains("build.tag"));
    EXPECT_EQ(event["contexts"]["Game"], (json{{"World", "Talvria"}}));
    std::set<std::string> keys;
    for (const auto& item : event.items())
        keys.insert(item.key());
    // The whole set of top-level keys is compared, so a field added to the report fails here as
    // well as a lost one.
    EXPECT_EQ(keys, (std::set<std::string>{"event_id", "timestamp", "platform", "level", "release",
                                           "environment", "tags", "contexts", "exception"}));

    CrashReporting::ClearGameContext();
    CrashReporting::CaptureException("ProtocolError", "back at the login screen");
    ASSERT_TRUE(listener.WaitForRequests(2));
    // Other contexts may remain; only "Game" must have gone with ClearGameContext.
    EXPECT_FALSE(Received(1).contains("contexts") && Received(1)["contexts"].contains("Game"));
}

// The client's texts are Latin-1; a report carries them as UTF-8.
TEST_F(CrashReportingTest, LatinOneTextsReachTheServiceAsUtf8) {
    CrashReporting::SetConsent(true);
    CrashReporting::SetWorldContext("Nordh\xF6he");
    // The literal is split because a hex escape takes every hex digit after it: "\xDFe" would be
    // one escape, not \xDF and an "e". "\xF6h" above needs no split, as "h" is no hex digit.
    CrashReporting::CaptureException("ProtocolError", "Stra\xDF" "e (12 3 / 40)");
    ASSERT_TRUE(listener.WaitForRequests(1));
    json event = Received(0);
    EXPECT_EQ(event["contexts"]["Game"]["World"], "Nordh\xC3\xB6he");
    EXPECT_EQ(event["exception"]["values"][0]["value"], "Stra\xC3\x9F" "e (12 3 / 40)");
}

TEST_F(CrashReportingTest, WithdrawingClosesAndGivingAgainStartsTheSame) {
    // Set before consent and checked in the last line: the context must survive the start, the
    // withdrawal and the second start.
    CrashReporting::SetWorldContext("Talvria");
    CrashReporting::SetConsent(true);
    CrashReporting::Apply();
    EXPECT_TRUE(CrashReporting::IsStarted());
    CrashReporting::SetConsent(false);
    EXPECT_FALSE(CrashReporting::IsStarted());
    CrashReporting::CaptureException("ProtocolError", "while withdrawn");
    CrashReporting::SetConsent(true);
    CrashReporting::CaptureException("ProtocolError", "again");
    ASSERT_TRUE(listener.WaitForRequests(1));
    CrashReporting::Shutdown();
    // Counted after the shutdown. One request, holding "again", shows that the report captured
    // while withdrawn was dropped and not kept for later.
    ASSERT_EQ(listener.Requests().size(), 1u);
    EXPECT_EQ(Received(0)["release"], "811-test");
    EXPECT_EQ(Received(0)["exception"]["values"][0]["value"], "again");
    EXPECT_EQ(Received(0)["contexts"]["Game"]["World"], "Talvria");
}

TEST_F(CrashReportingTest, TheStoredOptionDrivesTheReporterAndTheAddressIsASetting) {
    {
        Options options;
        CrashReporting::FollowOptions(options);
        // Following the options must not by itself store a choice; the key appears once the option
        // is set.
        EXPECT_FALSE(options.HasCrashReportingKey());
        // The address goes in before the option is turned on, and the path checked below tells it
        // from the fixture's "/report".
        options.SetCrashReportAddress(listener.Url("/from-options"));
        options.SetCrashReporting(true);
        EXPECT_TRUE(options.HasCrashReportingKey());
        EXPECT_TRUE(CrashReporting::IsStarted());
        options.SetCrashReporting(false);
        EXPECT_FALSE(CrashReporting::IsStarted());
        options.SetCrashReporting(true);
        CrashReporting::CaptureException("ProtocolError", "x");
        ASSERT_TRUE(listener.WaitForRequests(1));
        EXPECT_EQ(listener.Requests()[0].path, "/from-options");
    }
    CrashReporting::SetServiceAddress("http://example.com/report");
    CrashReporting::Shutdown();
    CrashReporting::Start();
    CrashReporting::CaptureException("ProtocolError", "plain http to another host is not sent");
    CrashReporting::Shutdown();
    // The one request is the report sent through the options above.
    EXPECT_EQ(listener.Requests().size(), 1u);
}
