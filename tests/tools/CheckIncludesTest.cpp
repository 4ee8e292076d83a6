// scripts/check-includes over small source trees: which includes point up the folder order, what
// the allow-list may excuse, and which loops of includes it refuses.
#include "RunCommand.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Writes the files (path, text) into a fresh tree and checks it; the script's standard error
// lands in *messages.
int Check(const TempFolder& tree, const Files& files, std::string* messages) {
    // Files are written in the order given, so a later entry with the same path replaces an
    // earlier one.
    for (const auto& [path, text] : files) {
        std::filesystem::path file = tree.File(path);
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // script reads the tree.
        std::ofstream(file) << text;
    }
    // The script comes from the real source tree, which TALVRIN_SOURCE_DIR must name, while the
    // tree it checks is the temporary one passed as its argument.
    std::string script = std::string(std::getenv("TALVRIN_SOURCE_DIR")) + "/scripts/check-includes";
    return RunCommand("python3 " + script + " " + tree.Path() + " 2>&1", messages);
}

// One source tree and the outcome expected of it: the status that RunCommand returns and pieces of
// text that must all turn up in the messages. With an empty says list only the status is checked.
struct Case {
    const char* name;
    Files files;
    int status;
    std::vector<const char*> says;
};

// Checks each case on a fresh tree with an empty allow-list unless the case writes one.
void CheckCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // A tree for each case keeps the files and the allow-list of one case out of the next.
        TempFolder tree;
        std::filesystem::create_directories(tree.File("scripts"));
        // Opening for append creates the file empty. A case that lists the same path has it
        // overwritten in Check, which runs afterwards.
        std::ofstream(tree.File("scripts/upward-includes.txt"), std::ios::app);
        std::string messages;
        // EXPECT rather than ASSERT: a failing case is reported under its name and the remaining
        // cases still run.
        EXPECT_EQ(Check(tree, c.files, &messages), c.status) << c.name << "\n" << messages;
        for (const char* says : c.says) {
            // A search for a part of the text, so a case quotes only the words it is about and the
            // script may print more around them.
            EXPECT_NE(messages.find(says), std::string::npos) << c.name << ": " << says << "\n" << messages;
        }
    }
}

// count login files, each including a panels header upwards with its entry on the allow-list.
Files UpwardEntries(int count) {
    // An entry whose include is gone is refused, so each one needs a file that really has the
    // include; otherwise the limit on entries would not be what is tested. UpwardEntries(2) gives
    // P.h, A0.cpp and A1.cpp, and a list of two lines.
    Files files = {{"src/panels/P.h", ""}};
    std::string list;
    for (int i = 0; i < count; ++i) {
        std::string source = "src/login/A" + std::to_string(i) + ".cpp";
        files.emplace_back(source, "#include \"panels/P.h\"\n");
        list += source + " panels/P.h the login screen draws a panel\n";
    }
    // One text for the whole list, as a second pair with this path would overwrite the first.
    files.emplace_back("scripts/upward-includes.txt", list);
    return files;
}

} // namespace

// An allow-list line holds the including file, the include as written and a reason. It excuses
// gamescreen or login pointing up, but not engine, dialogs or protocol, nor app/Main.h from login.
// The list itself is checked too: a missing reason, an eleventh entry or an entry without its
// include fails. Many included headers are absent from the trees, so the folder in the path
// decides, not the file. The relative case starts with an empty line, hence the 2 in its message,
// and ../app/Main.h seen from src/world lands in app.
TEST(CheckIncludes, UpwardIncludesFailUnlessAllowed) {
    CheckCases({
        {"down and sideways",
         {{"src/gui/A.cpp", "#include \"engine/B.h\"\n#include \"gui/C.h\"\n#include <SDL.h>\n"},
          {"src/app/D.cpp", "#include \"login/E.h\"\n"}},
         0,
         {}},
        {"engine up to gui",
         {{"src/engine/A.cpp", "#include \"gui/KGUI.h\"\n"}},
         1,
         {"src/engine/A.cpp:1: includes \"gui/KGUI.h\", which points up from engine to gui"}},
        {"up by a relative path",
         {{"src/world/A.h", "\n#include \"../app/Main.h\"\n"}, {"src/app/Main.h", ""}},
         1,
         {"src/world/A.h:2: includes \"../app/Main.h\", which points up from world to app"}},
        {"the failure says how to allow it",
         {{"src/gamescreen/A.cpp", "#include \"app/OptionsDialog.h\"\n"}},
         1,
         {"src/gamescreen/A.cpp app/OptionsDialog.h <why gamescreen needs app here>"}},
        {"allowed with a reason",
         {{"src/gamescreen/A.cpp", "#include \"app/OptionsDialog.h\"\n"},
          {"scripts/upward-includes.txt",
           "# why\nsrc/gamescreen/A.cpp app/OptionsDialog.h the key opens the options window\n"}},
         0,
         {}},
        {"an entry without a reason",
         {{"src/gamescreen/A.cpp", "#include \"app/OptionsDialog.h\"\n"},
          {"scripts/upward-includes.txt", "src/gamescreen/A.cpp app/OptionsDialog.h\n"}},
         1,
         {"the reason is missing"}},
        {"a dialog is not offered the list",
         {{"src/dialogs/x/A.cpp", "#include \"app/Main.h\"\n"}},
         1,
         {"the dialogs folder may not point up"}},
        {"a dialog cannot be allowed",
         {{"src/dialogs/x/A.cpp", "#include \"app/OptionsDialog.h\"\n"},
          {"scripts/upward-includes.txt", "src/dialogs/x/A.cpp app/OptionsDialog.h the dialog opens it\n"}},
         1,
         {"is in the dialogs folder, which may not point up"}},
        {"the singleton is not offered the list",
         {{"src/login/A.cpp", "#include \"app/Main.h\"\n"}},
         1,
         {"Main::GetInstance() is for main.cpp and app alone"}},
        {"the singleton cannot be allowed",
         {{"src/login/A.cpp", "#include \"../app/Main.h\"\n"},
          {"src/app/Main.h", ""},
          {"scripts/upward-includes.txt", "src/login/A.cpp ../app/Main.h the login screen draws\n"}},
         1,
         {"src/login/A.cpp may not include app/Main.h"}},
        {"ten entries", UpwardEntries(10), 0, {}},
        {"an eleventh entry", UpwardEntries(11), 1, {"holds 11 entries, at most 10 are allowed"}},
        {"the foundation cannot be allowed",
         {{"src/engine/A.cpp", "#include \"gui/KGUI.h\"\n"},
          {"scripts/upward-includes.txt", "src/engine/A.cpp gui/KGUI.h because\n"}},
         1,
         {"is in the engine library, which may not point up"}},
        {"settings under world, stores between world and protocol",
         {{"src/world/A.cpp", "#include \"settings/Options.h\"\n"},
          {"src/stores/B.h", "#include \"world/A.h\"\n#include \"settings/Options.h\"\n"},
          {"src/protocol/C.cpp", "#include \"stores/B.h\"\n"}},
         0,
         {}},
        {"settings up to world",
         {{"src/settings/A.cpp", "#include \"world/Map.h\"\n"}},
         1,
         {"the settings library may not point up"}},
        {"world up to stores",
         {{"src/world/A.cpp", "#include \"stores/B.h\"\n"}},
         1,
         {"points up from world to stores"}},
        {"protocol up to a window",
         {{"src/protocol/A.cpp", "#include \"panels/Container.h\"\n"}},
         1,
         {"the protocol folder may not point up"}},
        {"protocol cannot be allowed",
         {{"src/protocol/A.cpp", "#include \"gamescreen/GameScreen.h\"\n"},
          {"scripts/upward-includes.txt", "src/protocol/A.cpp gamescreen/GameScreen.h the handler posts\n"}},
         1,
         {"is in the protocol folder, which may not point up"}},
        {"an entry whose include is gone",
         {{"src/login/A.cpp", "#include \"login/B.h\"\n"},
          {"scripts/upward-includes.txt", "src/login/A.cpp app/OptionsDialog.h it used to\n"}},
         1,
         {"no longer includes \"app/OptionsDialog.h\" upwards; remove the entry"}},
    });
}

// A header and the source file of the same name count as one unit. In the loop across two folders
// no file leads back to itself: A.cpp includes B.h and B.cpp includes A.h, which closes only once
// A.h joins A.cpp and B.h joins B.cpp. The last case joins five units, L, G, H, Q and P, but the
// message prints the shortest way round, L to G to P to L, and leaves out the detour over H and Q.
// Its upward include is on the allow-list and the loop fails all the same.
TEST(CheckIncludes, LoopsOfIncludesStayInsideOneFolder) {
    CheckCases({
        {"a loop inside one folder",
         {{"src/gamescreen/A.h", "#include \"gamescreen/B.h\"\n"},
          {"src/gamescreen/B.h", ""},
          {"src/gamescreen/B.cpp", "#include \"B.h\"\n#include \"gamescreen/A.h\"\n"}},
         0,
         {}},
        {"the dialog subfolders and their parent are one folder",
         {{"src/dialogs/GameDialogs.h", ""},
          {"src/dialogs/GameDialogs.cpp", "#include \"dialogs/x/A.h\"\n"},
          {"src/dialogs/x/A.h", ""},
          {"src/dialogs/x/A.cpp", "#include \"dialogs/y/B.h\"\n"},
          {"src/dialogs/y/B.h", ""},
          {"src/dialogs/y/B.cpp", "#include \"dialogs/GameDialogs.h\"\n"}},
         0,
         {}},
        {"files outside the folders are no units",
         {{"src/main.cpp", "#include \"app/A.h\"\n"},
          {"src/other/X.h", "#include \"app/A.h\"\n"},
          {"src/app/A.h", ""},
          {"src/app/A.cpp", "#include \"other/X.h\"\n"}},
         0,
         {}},
        {"a loop across two folders",
         {{"src/gamescreen/A.h", ""},
          {"src/gamescreen/A.cpp", "#include \"dialogs/B.h\"\n"},
          {"src/dialogs/B.h", ""},
          {"src/dialogs/B.cpp", "\n#include \"gamescreen/A.h\"\n"}},
         1,
         {"a loop of includes joins 2 source units of the folders gamescreen, dialogs",
          "    src/gamescreen/A.cpp:1 includes \"dialogs/B.h\" (points up)\n"
          "    src/dialogs/B.cpp:2 includes \"gamescreen/A.h\"\n"}},
        {"an allowed include does not excuse a loop, and the shortest loop is named",
         {{"src/login/L.h", ""},
          {"src/login/L.cpp", "#include \"gamescreen/G.h\"\n"},
          {"src/gamescreen/G.h", "#include \"panels/P.h\"\n#include \"gamescreen/H.h\"\n"},
          {"src/gamescreen/H.h", "#include \"panels/Q.h\"\n"},
          {"src/panels/Q.h", "#include \"panels/P.h\"\n"},
          {"src/panels/P.h", ""},
          {"src/panels/P.cpp", "#include \"login/L.h\"\n"},
          {"scripts/upward-includes.txt",
           "src/login/L.cpp gamescreen/G.h the login screen starts the game\n"}},
         1,
         {"joins 5 source units of the folders login, panels, gamescreen (login: L; panels: P, Q; "
          "gamescreen: G, H)",
          "    src/login/L.cpp:1 includes \"gamescreen/G.h\" (points up)\n"
          "    src/gamescreen/G.h:1 includes \"panels/P.h\"\n"
          "    src/panels/P.cpp:1 includes \"login/L.h\"\n"}},
    });
}

// Runs the script without a tree argument, unlike Check, so that it judges the client's own
// sources with their own allow-list. A failure here comes from an include in those sources or from
// an entry in that list, and the script's messages name it.
TEST(CheckIncludes, TheClientsSourcesKeepTheOrder) {
    std::string script = std::string(std::getenv("TALVRIN_SOURCE_DIR")) + "/scripts/check-includes";
    std::string messages;
    EXPECT_EQ(RunCommand("python3 " + script + " 2>&1", &messages), 0) << messages;
}
