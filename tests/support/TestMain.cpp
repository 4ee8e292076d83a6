#include "IsolatedConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The names in the folder that a test left there; in the home only the visible ones, the
// desktop's, since libraries keep their caches in hidden folders there.
std::string LeftIn(const std::string& folder, bool visibleOnly) {
    std::string names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (!visibleOnly || name[0] != '.')
            names += " " + folder + "/" + name;
    }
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
        std::string left = LeftIn(run_.AppData(), false) + LeftIn(run_.Data(), false) + LeftIn(run_.Home(), true);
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

} // namespace

// Every test program runs headless, in folders of its own, and knows where the sources and the
// build are, whether ctest or a person starts it.
int main(int argc, char** argv) {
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
