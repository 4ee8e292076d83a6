/*
 * Checks the state that LoginStore keeps between requests: the chosen proxy, the login, character
 * list and ticket records, and the remember flag. Tests write states straight into the records and
 * then look at what the clearing methods leave behind. Two counters carry most of the proof: saves
 * in the fake settings, and emits_, raised by a handler on the store's signal, so that a change
 * which should go unnoticed can be told from one that should not.
 */
#include "FakeLoginSettings.h"
#include "IsolatedConfig.h"
#include "login/LoginStore.h"

#include <gtest/gtest.h>

namespace {

// Requests that are never started: only the store's own bookkeeping is looked at here.
class LoginStoreState : public testing::Test {
protected:
    // Builds the store on the first call, so a test can fill settings_ beforehand. The handler is
    // connected after construction, so emits_ starts with the first call made on the finished
    // store.
    LoginStore& Store() {
        if (!store_) {
            store_ = std::make_unique<LoginStore>(&baseUrl_, &settings_);
            connection_ = store_->signal.Connect([this] { ++emits_; });
        }
        return *store_;
    }

    // The store keeps its saved sessions in the configuration folder.
    IsolatedConfig config_;
    std::string baseUrl_ = "http://127.0.0.1:1";
    FakeLoginSettings settings_;
    // Declared after the address and the settings, to which it is given pointers: members are
    // destroyed in reverse order, so the connection goes first, then the store, then what it
    // points to.
    std::unique_ptr<LoginStore> store_;
    std::unique_ptr<SignalConnection> connection_;
    int emits_ = 0;
};

TEST_F(LoginStoreState, StartsWithTheSavedProxyAndIdleRecords) {
    settings_.gameProxy = "Frankfurt";
    EXPECT_EQ(Store().GameProxy(), "Frankfurt");
    EXPECT_EQ(Store().Login().state, RequestIdle);
    EXPECT_EQ(Store().Characters().state, RequestIdle);
    EXPECT_EQ(Store().Ticket().state, RequestIdle);
    EXPECT_TRUE(Store().IsIdle());
}

TEST_F(LoginStoreState, SettingTheSameProxyNeitherSavesNorEmits) {
    settings_.gameProxy = "Frankfurt";
    Store().SetGameProxy("Frankfurt");
    EXPECT_EQ(settings_.saves, 0);
    EXPECT_EQ(emits_, 0);
    Store().SetGameProxy("Dallas");
    EXPECT_EQ(settings_.gameProxy, "Dallas");
    EXPECT_EQ(settings_.saves, 1);
    EXPECT_EQ(emits_, 1);
}

TEST_F(LoginStoreState, ClearGameProxyActsOnlyWhenOneIsChosen) {
    Store().ClearGameProxy();
    EXPECT_EQ(settings_.saves, 0);
    EXPECT_EQ(emits_, 0);
    Store().SetGameProxy("Dallas");
    Store().ClearGameProxy();
    EXPECT_EQ(Store().GameProxy(), "");
    EXPECT_EQ(settings_.gameProxy, "");
    // Choosing "Dallas" and clearing it count one save and one emission each; the first clear,
    // with nothing chosen, added none.
    EXPECT_EQ(settings_.saves, 2);
    EXPECT_EQ(emits_, 2);
}

TEST_F(LoginStoreState, ResetDropsOnlyTheTicket) {
    Store().Login().state = RequestFailed;
    Store().Login().loginName = "demo";
    Store().Characters().sessionToken = "token";
    Store().Ticket().ticket = TicketResponse{};
    Store().Ticket().world = "Devland";
    // No record is running at this point, so the ticket being held is what makes the store count
    // as busy.
    EXPECT_FALSE(Store().IsIdle());
    Store().Reset();
    EXPECT_FALSE(Store().Ticket().ticket);
    EXPECT_FALSE(Store().Ticket().world);
    EXPECT_EQ(Store().Login().loginName, "demo");
    EXPECT_EQ(Store().Characters().sessionToken, "token");
    EXPECT_TRUE(Store().IsIdle());
    EXPECT_EQ(emits_, 1);
}

TEST_F(LoginStoreState, ClearLoginKeepsWhatARetryNeeds) {
    // The reference is read again after ClearLogin and CancelLogin, so both have to reset this
    // record in place rather than replace it.
    LoginRequestStatus& login = Store().Login();
    login = {RequestFailed, "guarded", "secret", "tok", "missing_authenticator", "detail", true};
    Store().ClearLogin();
    EXPECT_EQ(login.state, RequestIdle);
    EXPECT_EQ(login.error, "");
    EXPECT_EQ(login.detail, "");
    EXPECT_EQ(login.loginName, "guarded");
    EXPECT_EQ(login.password, "secret");
    EXPECT_TRUE(login.remember);
    // Unlike ClearLogin, cancelling also wipes the credentials and the remember flag. Each of the
    // two calls emits once.
    Store().CancelLogin();
    EXPECT_EQ(login.loginName, "");
    EXPECT_EQ(login.password, "");
    EXPECT_FALSE(login.remember);
    EXPECT_EQ(emits_, 2);
}

TEST_F(LoginStoreState, IsIdleFollowsEveryRunningRequest) {
    struct Case {
        int login, characters, ticket;
        bool idle;
    };
    // The value 1 in any one record makes the store busy, while 2 and 3 count as idle as long as
    // no ticket is held.
    for (Case c : {Case{0, 0, 0, true}, Case{1, 0, 0, false}, Case{0, 1, 0, false}, Case{0, 0, 1, false},
                   Case{2, 3, 2, true}}) {
        Store().Login().state = c.login;
        Store().Characters().state = c.characters;
        Store().Ticket().state = c.ticket;
        EXPECT_EQ(Store().IsIdle(), c.idle) << c.login << c.characters << c.ticket;
    }
}

TEST_F(LoginStoreState, RememberLoginGoesThroughTheSettings) {
    EXPECT_TRUE(Store().IsRememberLogin());
    Store().SetRememberLogin(false);
    EXPECT_FALSE(Store().IsRememberLogin());
    EXPECT_EQ(settings_.rememberLogin, false);
    // The remember flag reaches the settings without an emission, unlike a change of proxy.
    EXPECT_EQ(emits_, 0);
}

} // namespace
