// scripts/check-includes over small source trees: which includes point up the folder order and
// what the allow-list may excuse.
#include "RunCommand.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace {

using Files = std::vector<std::pair<const char*, const char*>>;

// Writes the files (path, text) into a fresh tree and checks it; the script's standard error
// lands in *messages.
int Check(const TempFolder& tree, const Files& files, std::string* messages) {
    for (const auto& [path, text] : files) {
        std::filesystem::path file = tree.File(path);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::string script = std::string(std::getenv("TALVRIN_SOURCE_DIR")) + "/scripts/check-includes";
    return RunCommand("python3 " + script + " " + tree.Path() + " 2>&1", messages);
}

} // namespace

TEST(CheckIncludes, UpwardIncludesFailUnlessAllowed) {
    struct Case {
        const char* name;
        Files files;
        int status;
        const char* says;
    } cases[] = {
        {"down and sideways",
         {{"src/gui/A.cpp", "#include \"engine/B.h\"\n#include \"gui/C.h\"\n#include <SDL.h>\n"},
          {"src/app/D.cpp", "#include \"login/E.h\"\n"}},
         0,
         ""},
        {"engine up to gui",
         {{"src/engine/A.cpp", "#include \"gui/KGUI.h\"\n"}},
         1,
         "src/engine/A.cpp:1: includes \"gui/KGUI.h\", which points up from engine to gui"},
        {"up by a relative path",
         {{"src/world/A.h", "\n#include \"../app/Main.h\"\n"}, {"src/app/Main.h", ""}},
         1,
         "src/world/A.h:2: includes \"../app/Main.h\", which points up from world to app"},
        {"the failure says how to allow it",
         {{"src/dialogs/x/A.cpp", "#include \"app/Main.h\"\n"}},
         1,
         "src/dialogs/x/A.cpp app/Main.h <why dialogs needs app here>"},
        {"allowed with a reason",
         {{"src/dialogs/x/A.cpp", "#include \"app/Main.h\"\n"},
          {"scripts/upward-includes.txt",
           "# why\nsrc/dialogs/x/A.cpp app/Main.h the dialog needs the window\n"}},
         0,
         ""},
        {"an entry without a reason",
         {{"src/dialogs/x/A.cpp", "#include \"app/Main.h\"\n"},
          {"scripts/upward-includes.txt", "src/dialogs/x/A.cpp app/Main.h\n"}},
         1,
         "the reason is missing"},
        {"the foundation cannot be allowed",
         {{"src/engine/A.cpp", "#include \"gui/KGUI.h\"\n"},
          {"scripts/upward-includes.txt", "src/engine/A.cpp gui/KGUI.h because\n"}},
         1,
         "is in the engine library, which may not point up"},
        {"settings under world, stores between world and protocol",
         {{"src/world/A.cpp", "#include \"settings/Options.h\"\n"},
          {"src/stores/B.h", "#include \"world/A.h\"\n#include \"settings/Options.h\"\n"},
          {"src/protocol/C.cpp", "#include \"stores/B.h\"\n"}},
         0,
         ""},
        {"settings up to world", {{"src/settings/A.cpp", "#include \"world/Map.h\"\n"}}, 1,
         "the settings library may not point up"},
        {"world up to stores", {{"src/world/A.cpp", "#include \"stores/B.h\"\n"}}, 1,
         "points up from world to stores"},
        {"protocol up to a window", {{"src/protocol/A.cpp", "#include \"panels/Container.h\"\n"}}, 1,
         "the protocol folder may not point up"},
        {"protocol cannot be allowed",
         {{"src/protocol/A.cpp", "#include \"gamescreen/GameScreen.h\"\n"},
          {"scripts/upward-includes.txt", "src/protocol/A.cpp gamescreen/GameScreen.h the handler posts\n"}},
         1,
         "is in the protocol folder, which may not point up"},
        {"an entry whose include is gone",
         {{"src/login/A.cpp", "#include \"login/B.h\"\n"},
          {"scripts/upward-includes.txt", "src/login/A.cpp app/Main.h it used to\n"}},
         1,
         "no longer includes \"app/Main.h\" upwards; remove the entry"},
    };
    for (const Case& c : cases) {
        TempFolder tree;
        std::filesystem::create_directories(tree.File("scripts"));
        std::ofstream(tree.File("scripts/upward-includes.txt"), std::ios::app);
        std::string messages;
        EXPECT_EQ(Check(tree, c.files, &messages), c.status) << c.name << "\n" << messages;
        EXPECT_NE(messages.find(c.says), std::string::npos) << c.name << "\n" << messages;
    }
}

TEST(CheckIncludes, TheClientsSourcesKeepTheOrder) {
    std::string script = std::string(std::getenv("TALVRIN_SOURCE_DIR")) + "/scripts/check-includes";
    std::string messages;
    EXPECT_EQ(RunCommand("python3 " + script + " 2>&1", &messages), 0) << messages;
}
