/*
 * Exercises the saved login sessions against a real file below a temporary configuration folder.
 * XDG_CONFIG_HOME points there while a test runs, so the SessionTokens objects made in it share
 * one sessions.ini. Several tests change one object and then construct another, which shows what
 * reached the disk. The last test puts damaged files in place and checks the message, the copy
 * kept aside and the new file.
 */
#include "login/SessionTokens.h"

#include "DamagedFile.h"
#include "ReadFile.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class SessionTokensFile : public testing::Test {
protected:
    std::string Folder() const { return config_.Path() + "/TalvrinOnlineTest"; }
    std::string FilePath() const { return Folder() + "/sessions.ini"; }
    std::string FileText() const { return ReadFile(FilePath()); }

    // Must stay declared before xdg_: members are initialised in this order, and xdg_ takes its
    // value from this path.
    TempFolder config_;
    ScopedEnvironment xdg_{"XDG_CONFIG_HOME", config_.Path()};
};

TEST_F(SessionTokensFile, MissingFileGivesAnEmptyListAndAPrivateFolder) {
    SessionTokens sessions;
    EXPECT_FALSE(sessions.HasAny());
    EXPECT_TRUE(sessions.List().empty());
    ASSERT_TRUE(fs::is_directory(Folder()));
    // fs::perms::all is 0777, so the comparison ignores set-id and sticky bits and wants exactly
    // 0700.
    EXPECT_EQ(fs::status(Folder()).permissions() & fs::perms::all, fs::perms::owner_all);
    // Constructing and reading create the folder but no file; that takes a change.
    EXPECT_FALSE(fs::exists(FilePath()));
}

TEST_F(SessionTokensFile, EveryChangeIsWrittenOwnerOnly) {
    {
        SessionTokens sessions;
        sessions.Set("demo", "token-1");
        sessions.Set("guarded", "token-2");
    }
    EXPECT_EQ(fs::status(FilePath()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // The entries must follow the header directly and in the order they were saved; other text may
    // surround the section.
    EXPECT_NE(FileText().find("[tokens]\ndemo=token-1\nguarded=token-2\n"), std::string::npos) << FileText();
    SessionTokens reloaded;
    ASSERT_EQ(reloaded.List().size(), 2u);
    EXPECT_EQ(reloaded.List()[1].loginName, "guarded");
    EXPECT_EQ(reloaded.List()[1].token, "token-2");
}

TEST_F(SessionTokensFile, SavingANameAgainReplacesItsTokenInPlace) {
    SessionTokens sessions;
    sessions.Set("demo", "old");
    sessions.Set("other", "x");
    sessions.Set("demo", "new");
    // The list comes from a new object, so it is read from the file. demo was saved last but keeps
    // index 0.
    std::vector<SessionEntry> list = SessionTokens().List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].loginName, "demo");
    EXPECT_EQ(list[0].token, "new");
}

TEST_F(SessionTokensFile, RemovingTheOnlyEntryLeavesNone) {
    SessionTokens sessions;
    sessions.Set("demo", "t");
    sessions.Remove({"demo", "t"});
    EXPECT_FALSE(sessions.HasAny());
    EXPECT_TRUE(sessions.List().empty());
    EXPECT_FALSE(SessionTokens().HasAny());
}

TEST_F(SessionTokensFile, NamesThatWouldBreakTheFileReadBackWhole) {
    SessionTokens sessions;
    sessions.Set("a=b", "t1");
    // Written raw, this name would read as a section header and its line break would split the
    // entry, just as the "=" in "a=b" would move the end of the name.
    sessions.Set("[evil]\nx", "t2\r\ny=z");
    std::vector<SessionEntry> list = SessionTokens().List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].loginName, "a=b");
    EXPECT_EQ(list[1].loginName, "[evil]\nx");
    EXPECT_EQ(list[1].token, "t2\r\ny=z");
}

TEST_F(SessionTokensFile, ReadsAFileWrittenByHand) {
    fs::create_directories(Folder());
    // The carriage returns must not end up in the values: the second token is "2", not "2\r". The
    // line x=y belongs to another section and must not count as an account.
    std::ofstream(FilePath()) << "## header\r\n[tokens]\r\nfirst=1\r\nsecond=2\r\n\r\n[other]\r\nx=y\r\n";
    SessionTokens sessions;
    ASSERT_EQ(sessions.List().size(), 2u);
    EXPECT_EQ(sessions.List()[0].loginName, "first");
    EXPECT_EQ(sessions.List()[1].token, "2");
}

TEST_F(SessionTokensFile, ADamagedFileGivesNoAccountsIsReportedOnceAndIsKeptBesideTheNewOne) {
    const std::string meant = "[tokens]\ndemo=remembered\n";
    const std::string aside = FilePath() + ".unreadable";
    const std::string twin = config_.File("twin");
    fs::create_directories(Folder());
    for (const FileDamage& damage : SettingsFileDamages()) {
        SCOPED_TRACE(damage.name);
        damage.make(twin, meant);
        // Taken from a twin damaged in the same way, to compare later with the file that was set
        // aside.
        const std::string made = Fingerprint(twin);
        damage.make(FilePath(), meant);
        testing::internal::CaptureStderr();
        {
            SessionTokens sessions;
            EXPECT_FALSE(sessions.HasAny());
            sessions.Set("demo", "new");
            sessions.Set("other", "2");
        }
        std::string said = testing::internal::GetCapturedStderr();
        size_t report = said.find("Could not read " + FilePath() + ": ");
        EXPECT_NE(report, std::string::npos) << said;
        // The last match being the first one proves a single report across the constructor and
        // both saves.
        EXPECT_EQ(said.rfind("Could not read "), report) << said;
        EXPECT_NE(said.find("as " + aside + "."), std::string::npos) << said;
        EXPECT_EQ(Fingerprint(aside), made);
        ASSERT_EQ(SessionTokens().List().size(), 2u);
        EXPECT_EQ(SessionTokens().List()[0].token, "new");
        EXPECT_EQ(fs::status(FilePath()).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        // Clears the three paths so that the next kind of damage meets no leftovers.
        fs::remove_all(twin);
        fs::remove_all(aside);
        fs::remove(FilePath());
    }
}

} // namespace
