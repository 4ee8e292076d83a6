/*
 * Checks how the per-user folders are derived from environment variables and how private folders
 * are created. Each test sets the variables, and where needed the working folder, through scoped
 * objects, so the process gets its own values back afterwards. An unset variable and an empty one
 * are separate cases, and a relative path or the bare root is not accepted as a base folder.
 */
#include "platform/Folders.h"
#include "platform/StagingFolder.h"

#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "WorkingFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Env = std::optional<std::string>;

} // namespace

TEST(Folders, AppDataPathFollowsXdgThenHomeAndNeverTheRoot) {
    TempFolder work;
    WorkingFolder inWork(work.Path());
    // Read back from the system, as the temporary folder's own path could run through a symbolic
    // link and differ in spelling.
    std::string cwd = fs::current_path().string();
    struct Case {
        Env xdg, home;
        std::string expected;
    } cases[] = {
        {"/x/conf", "/home/u", "/x/conf"},
        {"/x/conf/", "/home/u", "/x/conf"},
        {"", "/home/u", "/home/u/.config"},
        {"relative/conf", "/home/u", "/home/u/.config"},
        {"/", "/home/u/", "/home/u/.config"},
        {std::nullopt, "/home/u", "/home/u/.config"},
        {std::nullopt, "/", cwd},
        {std::nullopt, "", cwd},
        {std::nullopt, std::nullopt, cwd},
        {"//", "home", cwd},
    };
    // Each step is tried in turn: with "//" and "home" the first is the root and the second is
    // relative, so the working folder is left.
    for (const Case& c : cases) {
        ScopedEnvironment xdg("XDG_CONFIG_HOME", c.xdg);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(GetAppDataPath(), c.expected)
            << c.xdg.value_or("(unset)") << " " << c.home.value_or("(unset)");
    }
}

// The working folder is the last resort, and when that is the root too the result is empty, which
// callers have to expect.
TEST(Folders, AppDataPathIsEmptyRatherThanTheRootWhenWorkingThere) {
    WorkingFolder inRoot("/");
    ScopedEnvironment xdg("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnvironment home("HOME", std::nullopt);
    EXPECT_EQ(GetAppDataPath(), "");
}

// Without a Desktop folder the home folder itself is returned, and without HOME an empty path.
TEST(Folders, DesktopIsTheHomeDesktopWhenItExists) {
    TempFolder home;
    ScopedEnvironment homeVariable("HOME", home.Path());
    EXPECT_EQ(GetDesktopPath(), home.Path());
    fs::create_directory(home.File("Desktop"));
    EXPECT_EQ(GetDesktopPath(), home.File("Desktop"));
    ScopedEnvironment noHome("HOME", std::nullopt);
    EXPECT_EQ(GetDesktopPath(), "");
}

// The path is also normalised, so "/d/../e" becomes "/e". Unlike the application data path this
// one does not fall back to the working folder but stays empty.
TEST(Folders, StagingFolderIsPerUserDataAndNeverUnderTheRoot) {
    struct Case {
        Env data, home;
        std::string expected;
    } cases[] = {
        {"/d", "/home/u", "/d/TalvrinOnline"},
        {"/d/", "/home/u", "/d/TalvrinOnline"},
        {"/d/../e", "/home/u", "/e/TalvrinOnline"},
        {std::nullopt, "/home/u", "/home/u/.local/share/TalvrinOnline"},
        {"rel", "/home/u", "/home/u/.local/share/TalvrinOnline"},
        {"/", "/home/u", "/home/u/.local/share/TalvrinOnline"},
        {"//", "/home/u/", "/home/u/.local/share/TalvrinOnline"},
        {"", "/home/u", "/home/u/.local/share/TalvrinOnline"},
        {"/", "/", ""},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        ScopedEnvironment data("XDG_DATA_HOME", c.data);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(GetStagingFolderPath(), c.expected) << c.data.value_or("(unset)") << " " << c.home.value_or("(unset)");
    }
}

TEST(Folders, ExecutablePathIsTheProgramFolderWhateverTheWorkingFolder) {
    TempFolder elsewhere;
    WorkingFolder inElsewhere(elsewhere.Path());
    // TALVRIN_BINARY_DIR has to be set for this test; canonical resolves links and fails if the
    // folder is missing.
    std::string expected = fs::canonical(std::string(std::getenv("TALVRIN_BINARY_DIR")) + "/tests").string();
    EXPECT_EQ(GetExecutablePath("talvrin.gfx"), expected + "/talvrin.gfx");
}

TEST(Folders, CreatePrivateFolderMakesParentsOwnerOnly) {
    TempFolder root;
    std::string path = root.File("a/b/c");
    ASSERT_TRUE(CreatePrivateFolder(path));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    std::string open = root.File("open");
    ASSERT_EQ(mkdir(open.c_str(), 0755), 0);
    // A folder that already exists is accepted, but its 0755 is narrowed to 0700.
    EXPECT_TRUE(CreatePrivateFolder(open));
    ASSERT_EQ(stat(open.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    std::string file = root.File("file");
    fclose(fopen(file.c_str(), "w"));
    // A file in the way, a path below a file and an empty path are all refused.
    EXPECT_FALSE(CreatePrivateFolder(file));
    EXPECT_FALSE(CreatePrivateFolder(file + "/below"));
    EXPECT_FALSE(CreatePrivateFolder(""));
}
