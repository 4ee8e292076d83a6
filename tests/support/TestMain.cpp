#include "IsolatedConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The names in the folder that a test left there, hidden ones too: libraries keep their caches
// in the cache folder, which is not the home.
std::string LeftIn(const std::string& folder) {
    std::string names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        names += " " + folder + "/" + entry.path().filename().string();
    return names;
}

void Empty(const std::string& folder) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        fs::remove_all(entry.path(), error);
}

// The whole run has folders of its own, and they stay empty: a test that reads or writes the
// configuration, the update staging or the desktop makes an IsolatedConfig of its own, so that
// nothing one test leaves there reaches another.
class RunFoldersStayEmpty : public testing::EmptyTestEventListener {
public:
    explicit RunFoldersStayEmpty(const IsolatedConfig& run) : run_(run) {}

    void OnTestEnd(const testing::TestInfo&) override {
        std::string left = LeftIn(run_.AppData()) + LeftIn(run_.Data()) + LeftIn(run_.Home());
        if (left.empty())
            return;
        ADD_FAILURE() << "the test used the run's own folders; give it an IsolatedConfig. It left:" << left;
        Empty(run_.AppData());
        Empty(run_.Data());
        Empty(run_.Home());
    }

private:
    const IsolatedConfig& run_;
};

// What a developer's desktop session exports (its display, session services and folders, SDL's
// and OpenGL's choices, the login service) is dropped, so that a test sees what it sees in CI; a
// name ending in "_" stands for every name it begins. A program run on a display of a test's own
// (TALVRIN_TEST_DISPLAY) keeps what that test gave it.
void LeaveTheDesktop() {
    if (std::getenv("TALVRIN_TEST_DISPLAY"))
        return;
    std::vector<std::string> listed;
    std::stringstream names(TALVRIN_DESKTOP_VARIABLES);
    for (std::string name; std::getline(names, name, ',');)
        listed.push_back(name);
    std::vector<std::string> found;
    for (char** entry = environ; *entry; ++entry) {
        std::string name(*entry, std::strcspn(*entry, "="));
        for (const std::string& desktop : listed) {
            bool prefix = desktop.ends_with('_');
            if (prefix ? name.starts_with(desktop) : name == desktop)
                found.push_back(name);
        }
    }
    for (const std::string& name : found)
        unsetenv(name.c_str());
}

} // namespace

// Every test program runs headless, in folders of its own, and knows where the sources and the
// build are, whether ctest or a person starts it.
int main(int argc, char** argv) {
    LeaveTheDesktop();
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("TALVRIN_SOURCE_DIR", TALVRIN_SOURCE_DIR, 0);
    setenv("TALVRIN_BINARY_DIR", TALVRIN_BINARY_DIR, 0);
    IsolatedConfig run;
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new RunFoldersStayEmpty(run));
    return RUN_ALL_TESTS();
}
