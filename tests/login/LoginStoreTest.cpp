/*
 * Drives LoginStore against a local test server, from starting a request through its reply to the
 * record the reply fills. Requests run in the background and their results arrive only through
 * OnUpdate, so tests start a request, poll until the record changes and then check the record, the
 * saved sessions and what the server received. Scripted delays hold replies back to show that
 * cancelling, resetting and deleting the store do not wait for them, and that a dropped reply
 * never reaches a record. The last part checks a whole program exit in a child process, and the
 * removal of saved accounts.
 */
#include "FakeClock.h"
#include "FakeLoginSettings.h"
#include "ScopedEnvironment.h"
#include "ServiceTest.h"
#include "TempFolder.h"
#include "login/LoginStore.h"
#include "login/SessionTokens.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

class LoginStoreService : public ServiceTest {
protected:
    // The store gets a pointer to baseUrl_, so the address is first copied into that member, which
    // outlives the store. The status page address is passed separately, as a complete address.
    LoginStore& Store() {
        if (!store_) {
            baseUrl_ = BaseUrl();
            store_ = std::make_unique<LoginStore>(&baseUrl_, &settings_, BaseUrl() + "/index.php");
            connection_ = store_->signal.Connect([this] { ++emits_; });
        }
        return *store_;
    }

    // Runs the frame's poll until `done` holds; false after ten seconds.
    bool PollUntil(const std::function<bool()>& done) {
        // `done` is asked before the first sleep, so a condition that already holds returns true
        // without an OnUpdate. Otherwise each round sleeps five milliseconds, updates and asks
        // again.
        auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (Clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Store().OnUpdate();
        }
        return true;
    }

    // Polls for a while and expects nothing to change the login record's token.
    void PollFor(std::chrono::milliseconds duration) {
        // Runs for the full duration with no early exit, giving an unwanted request or reply time
        // to show up before the caller checks for it.
        auto end = Clock::now() + duration;
        while (Clock::now() < end) {
            Store().OnUpdate();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Counts the logged requests whose path matches exactly; each comparison adds 0 or 1.
    int Received(const std::string& path) {
        int count = 0;
        for (const json& request : Requests())
            count += request["path"] == path;
        return count;
    }

    TempFolder config_;
    // Points the configuration folder at the temporary one before any store is built, so saved
    // sessions never touch the user's own. It has to follow config_, whose path it uses.
    ScopedEnvironment xdg_{"XDG_CONFIG_HOME", config_.Path()};
    FakeLoginSettings settings_;
    std::string baseUrl_;
    std::unique_ptr<LoginStore> store_;
    std::unique_ptr<SignalConnection> connection_;
    int emits_ = 0;
};

TEST_F(LoginStoreService, StatusIsFetchedAtOnceThenEveryFiveMinutes) {
    // Made before the first OnUpdate, so the first fetch and the wait after it are both measured
    // on the clock that the test moves.
    FakeClock clock;
    Store().OnUpdate();
    ASSERT_TRUE(PollUntil([&] { return Store().Status().landing.loaded; }));
    EXPECT_EQ(Store().Status().serverStatus, "Devland is online. This is the local development server.");
    EXPECT_FALSE(Store().Status().landing.news.empty());
    EXPECT_EQ(Received("/index.php"), 1);

    Server().Control("web/status_text", R"({"text":"Maintenance"})");
    // 299 seconds is one short of the interval, so 400 milliseconds of real polling must bring no
    // second fetch. The further 1000 milliseconds below reach 300 seconds and trigger it, for the
    // status page and the landing data alike.
    clock.AdvanceMilliseconds(299 * 1000);
    PollFor(std::chrono::milliseconds(400));
    EXPECT_EQ(Received("/index.php"), 1);
    clock.AdvanceMilliseconds(1000);
    ASSERT_TRUE(PollUntil([&] { return Store().Status().serverStatus == "Maintenance"; }));
    EXPECT_EQ(Received("/index.php"), 2);
    EXPECT_EQ(Received("/service/game/landing"), 2);

    // A status text of any length keeps its first bytes only.
    std::string longText(LoginStatus::MaxServerStatus + 100, 'x');
    // The text is 100 bytes over the limit, so exactly those last 100 must be missing from the
    // stored status.
    Server().Control("web/status_text", R"({"text":")" + longText + R"("})");
    clock.AdvanceMilliseconds(300 * 1000);
    ASSERT_TRUE(PollUntil([&] { return Store().Status().serverStatus != "Maintenance"; }));
    EXPECT_EQ(Store().Status().serverStatus, longText.substr(0, LoginStatus::MaxServerStatus));
}

TEST_F(LoginStoreService, LoginCharactersAndTicket) {
    Store().OnLogin("demo", "demo", "", true);
    // Starting the login emits at once, before any poll has run.
    EXPECT_EQ(emits_, 1);
    EXPECT_EQ(Store().Login().state, RequestRunning);
    EXPECT_FALSE(Store().IsIdle());
    Store().OnLogin("demo", "demo", "", true);
    EXPECT_EQ(emits_, 1) << "a running login refuses another";

    ASSERT_TRUE(PollUntil([&] { return Store().Login().state != RequestRunning; }));
    const LoginRequestStatus& login = Store().Login();
    EXPECT_EQ(login.state, RequestSucceeded);
    EXPECT_EQ(login.loginName, "demo");
    EXPECT_EQ(login.password, "") << "no multi-factor retry can follow a success";
    ASSERT_FALSE(login.sessionToken.empty());
    std::string token = login.sessionToken;
    // The login was made with remember set, so its token must also be in the saved sessions.
    ASSERT_EQ(Store().Sessions().List().size(), 1u);
    EXPECT_EQ(Store().Sessions().List()[0].token, token);

    Store().OnGetCharacters(token);
    EXPECT_EQ(Store().Login().loginName, "") << "starting the list forgets the login";
    ASSERT_TRUE(PollUntil([&] { return Store().Characters().state != RequestRunning; }));
    ASSERT_EQ(Store().Characters().state, RequestSucceeded);
    EXPECT_EQ(Store().Characters().sessionToken, token);
    ASSERT_EQ(Store().Characters().characters->characters.size(), 3u) << "the demo account has three, its game master last";
    // A copy, so the arguments of the ticket request below do not refer into the store's own
    // record.
    const CharacterEntry character = Store().Characters().characters->characters[0];

    Store().OnGetCharacterTicket(token, static_cast<int>(character.id), character.name, character.worldId);
    ASSERT_TRUE(PollUntil([&] { return Store().Ticket().state != RequestRunning; }));
    ASSERT_EQ(Store().Ticket().state, RequestSucceeded);
    EXPECT_EQ(Store().Ticket().ticket->port, Server().GamePort());
    EXPECT_EQ(Store().Ticket().world, "Devland");
    EXPECT_FALSE(Store().Ticket().error);

    // With the state forced back to idle, the ticket is the one thing left that can make IsIdle
    // false.
    Store().Ticket().state = RequestIdle;
    EXPECT_FALSE(Store().IsIdle()) << "the issued ticket keeps the buttons disabled";
    Store().Reset();
    EXPECT_TRUE(Store().IsIdle());
}

TEST_F(LoginStoreService, UnrememberedLoginWritesNoSession) {
    Store().OnLogin("demo", "demo", "", false);
    ASSERT_TRUE(PollUntil([&] { return Store().Login().state == RequestSucceeded; }));
    // Checked both in the session list and on disk, since an empty list alone would not show that
    // no file was written.
    EXPECT_FALSE(Store().Sessions().HasAny());
    EXPECT_FALSE(std::filesystem::exists(config_.Path() + "/TalvrinOnlineTest/sessions.ini"));
}

TEST_F(LoginStoreService, PasswordIsKeptOnlyWhileAMultiFactorRetryMayNeedIt) {
    struct Case {
        const char* name;
        const char* password;
        const char* code;
        const char* error;
        const char* keptPassword;
    };
    // The rows run in order on one store. A missing or wrong authenticator code keeps the password
    // for another try; the accepted code "123456" ends in success and drops it, and wrong
    // credentials drop it too, as a code could not help there.
    const Case cases[] = {
        {"guarded", "guarded", "", "missing_authenticator", "guarded"},
        {"guarded", "guarded", "000000", "invalid_authenticator", "guarded"},
        {"guarded", "guarded", "123456", "", ""},
        {"demo", "wrong", "", "invalid_credentials", ""},
    };
    for (const Case& c : cases) {
        Store().OnLogin(c.name, c.password, c.code, false);
        ASSERT_TRUE(PollUntil([&] { return Store().Login().state != RequestRunning; }));
        EXPECT_EQ(Store().Login().error, c.error) << c.name << " " << c.code;
        EXPECT_EQ(Store().Login().password, c.keptPassword) << c.name << " " << c.code;
        // Returns the record to idle but leaves name and password alone, so the empty password
        // expected in the third row has to come from the successful login itself.
        Store().ClearLogin();
    }
    json requests = Requests();
    std::string lastLogin;
    for (const json& request : requests) {
        if (request["path"] == "/service/login")
            lastLogin = request["body"];
    }
    // The loop above overwrites lastLogin each time, so this is the body of the fourth row. Its
    // empty authenticator code is left out of the body altogether instead of being sent as an
    // empty field.
    EXPECT_EQ(lastLogin, R"({"login_name":"demo","password":"wrong"})");
}

TEST_F(LoginStoreService, FailedRequestsCarryTheServiceCode) {
    // The server does not know this token, so the request fails with the service's code and the
    // optional character list stays empty.
    Store().OnGetCharacters("stale");
    ASSERT_TRUE(PollUntil([&] { return Store().Characters().state != RequestRunning; }));
    EXPECT_EQ(Store().Characters().state, RequestFailed);
    EXPECT_EQ(Store().Characters().error, "authentication_");
    EXPECT_FALSE(Store().Characters().characters);
    Store().ClearCharacters();
    EXPECT_EQ(Store().Characters().state, RequestIdle);
    EXPECT_EQ(Store().Characters().error, "");

    Store().OnGetCharacterTicket(Session("guarded"), 3, "Corvin", "Oldland");
    ASSERT_TRUE(PollUntil([&] { return Store().Ticket().state != RequestRunning; }));
    EXPECT_EQ(Store().Ticket().state, RequestFailed);
    EXPECT_EQ(Store().Ticket().error, "defunct_world");
    EXPECT_FALSE(Store().Ticket().ticket);
    EXPECT_FALSE(Store().Ticket().world);
    // A failed ticket request leaves neither a ticket nor a world behind, so the store is idle
    // again without a Reset.
    EXPECT_TRUE(Store().IsIdle());
}

TEST_F(LoginStoreService, StartingALoginClearsTheListAndTheTicket) {
    // Leftovers are planted by hand, and the checks after OnLogin run before any poll, so OnLogin
    // itself has to clear them rather than the reply.
    Store().Characters().sessionToken = "old";
    Store().Characters().characters = CharactersResponse{};
    Store().Ticket().ticket = TicketResponse{};
    Store().OnLogin("demo", "demo", "", false);
    EXPECT_EQ(Store().Characters().sessionToken, "");
    EXPECT_FALSE(Store().Characters().characters);
    EXPECT_FALSE(Store().Ticket().ticket);
    ASSERT_TRUE(PollUntil([&] { return Store().Login().state != RequestRunning; }));
}

TEST_F(LoginStoreService, DroppedRequestsNeverWaitAndNeverArrive) {
    // Both replies are held back for two seconds and carry the value "late", so one that still
    // arrived would be recognised by its content.
    Script({{"path", "/service/login"}, {"delay", 2}, {"body", R"({"session_token":"late"})"}});
    Script({{"path", "/service/account/tickets"}, {"delay", 2}, {"body", R"({"ticket":"late"})"}});
    Store().OnLogin("demo", "demo", "", false);
    Store().OnGetCharacterTicket("token", 1, "Aldric", "Devland");
    // Waits until the server has received both requests; dropping them earlier might test only
    // requests that were never sent.
    ASSERT_TRUE(PollUntil([&] { return Received("/service/account/tickets") == 1 && Received("/service/login") == 1; }));

    auto start = Clock::now();
    Store().CancelLogin();
    Store().Reset();
    // The replies are still up to two seconds away, so returning within 200 milliseconds shows
    // that neither call waited for them.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(Store().Login().state, RequestIdle);

    Store().OnLogin("demo", "demo", "", false);
    ASSERT_TRUE(PollUntil([&] { return Store().Login().state == RequestSucceeded; }));
    // 2500 milliseconds outlast the two-second delay, so the dropped replies fall due while the
    // store is being polled and the new login is in its record.
    PollFor(std::chrono::milliseconds(2500));
    EXPECT_NE(Store().Login().sessionToken, "late");
    EXPECT_FALSE(Store().Ticket().ticket);
    EXPECT_EQ(Store().Ticket().state, RequestIdle);

    Script({{"path", "/service/login"}, {"delay", 2}, {"body", "{}"}});
    Store().OnLogin("demo", "demo", "", false);
    start = Clock::now();
    // The connection goes before the store that owns the signal, the same order in which the
    // fixture's members are destroyed.
    connection_.reset();
    store_.reset();
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(200)) << "deleting the store waits for nothing";
}

// Threads of this process; after a fork only the forking one, until someone starts another.
size_t ThreadCount() {
    // Linux lists each thread of the process as one entry of this folder, so the distance between
    // the iterators is the thread count.
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                             std::filesystem::directory_iterator()));
}

// Every kind of request on its way when the program ends: the store goes, then what the program
// does after it (libcurl's clean-up, the static destructors, the sanitizers' exit checks). A
// child process runs it, so that its whole exit is watched: the store and libcurl are done within
// a second, with no thread left; the whole exit, the sanitizers' slow leak scan included, ends
// long before the server's replies would come.
TEST_F(LoginStoreService, RequestsOnTheirWayEndWithTheProgram) {
    const char* paths[] = {"/index.php", "/service/game/landing", "/service/login",
                           "/service/account/characters", "/service/account/tickets"};
    for (const char* path : paths)
        Script({{"path", path}, {"delay", 10}, {"body", "{}"}});
    // Forked where it stands (this process has no other thread), so the child uses our server.
    std::string style = GTEST_FLAG_GET(death_test_style);
    // The "fast" style runs the statement in a forked child straight away, while "threadsafe"
    // starts the test program anew and would set up another fixture. The previous style is put
    // back below for later tests.
    GTEST_FLAG_SET(death_test_style, "fast");
    auto start = Clock::now();
    // The exit code tells what went wrong: 4 if the five requests did not all reach the server, 5
    // if the teardown took a second or more, 3 if a thread was left. std::_Exit skips static
    // destructors and exit handlers, whereas the final std::exit runs them, as they are part of
    // what is checked. The store is first built inside the child, so the parent has none.
    EXPECT_EXIT(
        {
            Store().OnUpdate();
            Store().OnLogin("demo", "demo", "", false);
            Store().OnGetCharacters("token");
            Store().OnGetCharacterTicket("token", 1, "Aldric", "Devland");
            if (!PollUntil([&] { return Requests().size() == std::size(paths); }))
                std::_Exit(4);
            auto teardown = Clock::now();
            connection_.reset();
            store_.reset();
            WebService::GlobalCleanup();
            if (Clock::now() - teardown >= std::chrono::seconds(1))
                std::_Exit(5);
            std::exit(ThreadCount() == 1 ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
    // Eight seconds lie below the ten-second reply delay, so an exit that waited for a reply would
    // fail here.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(8));
}

TEST_F(LoginStoreService, ForgetAccountRemovesOnlyAListedAccount) {
    Store().Sessions().Set("one", "1");
    Store().Sessions().Set("two", "2");
    // With two accounts the valid indexes are 0 and 1, so these are one below, one past the end
    // and far beyond. Each call still emits, which gives the count of 3, but removes nothing.
    for (int outside : {-1, 2, 100})
        Store().ForgetAccount(outside);
    EXPECT_EQ(emits_, 3);
    EXPECT_EQ(Store().Sessions().List().size(), 2u);
    Store().ForgetAccount(0);
    // Read through a new SessionTokens object instead of the store's own, which shows that the
    // removal was saved and not just made in memory.
    ASSERT_EQ(SessionTokens().List().size(), 1u);
    EXPECT_EQ(SessionTokens().List()[0].loginName, "two");
    EXPECT_EQ(emits_, 4);
}

} // namespace
