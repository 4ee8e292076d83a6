/*
 * Checks an INI store through real files in a temporary folder. The fixture writes a text to
 * in.ini and loads it, or saves a store to out.ini and returns the exact bytes, so most tests go
 * from text to store to text. They pin down that order and duplicate sections are kept, that odd
 * bytes survive a round trip, and that a failed load or save leaves the earlier contents alone.
 */
#include "settings/IniFile.h"

#include "ReadFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <filesystem>
#include <fstream>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Expected at the top of a saved file, even of an empty store. Its lines start with ##, so loading
// drops them as comments and a second save does not double them.
const std::string Header = "## This is a config file for the Talvrin Online Client\n"
                           "## Don't edit unless you know what you are doing!\n\n";

class IniFileTest : public testing::Test {
protected:
    // The unnamed stream closes at the end of its statement, so the text is on disk before the
    // path is returned. Each call replaces the previous in.ini.
    std::string Write(const std::string& text) {
        std::ofstream(folder.File("in.ini"), std::ios::binary) << text;
        return folder.File("in.ini");
    }
    IniFile Loaded(const std::string& text) {
        IniFile ini;
        // A fatal ASSERT needs a function returning void, so a failed load is only recorded here
        // and the test goes on.
        EXPECT_TRUE(ini.Load(Write(text)));
        return ini;
    }
    // Leaves out.ini behind, which the round-trip tests then load into a second store.
    std::string Saved(const IniFile& ini) {
        EXPECT_TRUE(ini.Save(folder.File("out.ini")));
        return ReadFile(folder.File("out.ini"));
    }
    // Counts direct entries, folders included, so a temporary left beside the target shows up as
    // one too many.
    int FileCount() const {
        int files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path()))
            ++files;
        return files;
    }

    TempFolder folder;
};

} // namespace

TEST_F(IniFileTest, DuplicateSectionsStaySeparateAndTheFirstMatchWins) {
    IniFile ini = Loaded("[a]\nx=1\n[a]\nx=2\ny=3\n");
    EXPECT_EQ(ini.GetString("a", "x"), "1");
    // The first [a] has no y, so the lookup goes on to the second; GetSection, in contrast,
    // returns the first section alone.
    EXPECT_EQ(ini.GetString("a", "y"), "3");
    EXPECT_EQ(ini.GetSection("a"), (IniFile::Pairs{{"x", "1"}}));
    EXPECT_EQ(Saved(ini), Header + "[a]\nx=1\n\n[a]\nx=2\ny=3\n\n");

    // The write goes to the first [a] although y exists in the second, so 9 now hides the 3, which
    // stays in the file.
    ini.SetInt("a", "y", 9);
    EXPECT_EQ(ini.GetInt("a", "y"), 9);
    EXPECT_EQ(ini.GetSection("a"), (IniFile::Pairs{{"x", "1"}, {"y", "9"}}));
    EXPECT_EQ(Saved(ini), Header + "[a]\nx=1\ny=9\n\n[a]\nx=2\ny=3\n\n");
}

TEST_F(IniFileTest, LinesAreReadByTheFirstRuleThatFits) {
    // Text before the first header is dropped, and the first equals sign splits a line with its
    // spaces kept. Neither [] nor a header with a leading space opens a section, so after=1 still
    // belongs to s. The header rule comes before the key rule, which makes [=] a section.
    IniFile ini = Loaded("lost=1\n"
                         "## comment=1\n"
                         "[s]\n"
                         "key = value\n"
                         "a=b=c\n"
                         "=v\n"
                         "#single=1\n"
                         "no equals sign\n"
                         "\n"
                         "[]\n"
                         " [a]\n"
                         "after=1\n"
                         "[=]\n"
                         "k=v\n");
    EXPECT_EQ(ini.GetSection("s"), (IniFile::Pairs{
                                       {"key ", " value"},
                                       {"a", "b=c"},
                                       {"", "v"},
                                       {"#single", "1"},
                                       {"after", "1"},
                                   }));
    EXPECT_EQ(ini.GetString("=", "k"), "v");
    EXPECT_FALSE(ini.HasKey("s", "lost"));
    EXPECT_EQ(ini.FindSection(""), nullptr);
    EXPECT_EQ(ini.FindSection(" [a]"), nullptr);
}

TEST_F(IniFileTest, CrLfAndLfFilesReadAlike) {
    // The last line ends in a carriage return with no line feed, which must be stripped as well.
    IniFile crlf = Loaded("## c\r\n[a]\r\nx=1\r\ny=\r\n[b]\r\nz=2\r");
    IniFile lf = Loaded("## c\n[a]\nx=1\ny=\n[b]\nz=2");
    EXPECT_EQ(crlf.GetSection("a"), (IniFile::Pairs{{"x", "1"}, {"y", ""}}));
    EXPECT_EQ(crlf.GetSection("a"), lf.GetSection("a"));
    EXPECT_EQ(crlf.GetString("b", "z"), "2");
    EXPECT_EQ(lf.GetString("b", "z"), "2");
}

// Editors add a byte-order mark; read as text it would hide the first section's header.
TEST_F(IniFileTest, AUtf8ByteOrderMarkIsSkipped) {
    IniFile ini = Loaded("\xEF\xBB\xBF[options]\nscreen_size=0\n");
    EXPECT_EQ(ini.GetString("options", "screen_size"), "0");
}

// Each case holds something the format gives a meaning to: comment marks, equals signs, brackets,
// line breaks. Values that already look like escapes, such as %3D, must come back as typed and not
// decoded. The byte string is given its length because it starts with a zero, which would end a C
// string.
TEST_F(IniFileTest, EveryByteOfNamesKeysAndValuesSurvivesSaveAndLoad) {
    struct Case {
        std::string section, key, value;
    } cases[] = {
        {"s", "##not a comment", "v"},
        {"s", "#one", "v"},
        {"s", "a=b", "c=d"},
        {"s", "[head", "tail]"},
        {"s", "login", "line\nbreak\r\nand\rmore"},
        {"s]x[", "k", "v"},
        {"[x]", "k", "v"},
        {"containers Sir [=] Name", "container1x", "5"},
        {"s", "100%", "%3D literal %25 %zz %"},
        {"s", "", ""},
        {"s", "bytes", std::string("\x00\x01\x1D\xFF", 4)},
    };
    IniFile ini;
    for (const Case& c : cases)
        ini.SetString(c.section, c.key, c.value);
    std::string text = Saved(ini);
    for (const char* line : {"\n[s]]", "\n[[", "=[", "\r"})
        EXPECT_EQ(text.find(line), std::string::npos) << line;

    IniFile again;
    ASSERT_TRUE(again.Load(folder.File("out.ini")));
    for (const Case& c : cases) {
        EXPECT_TRUE(again.HasKey(c.section, c.key)) << c.section << "|" << c.key;
        EXPECT_EQ(again.GetString(c.section, c.key), c.value) << c.section << "|" << c.key;
    }
    // Saving what was loaded must give the same bytes, so escapes do not pile up from one save to
    // the next.
    EXPECT_EQ(Saved(again), text);
}

TEST_F(IniFileTest, AnEmptySectionNameIsRefused) {
    IniFile ini;
    // A [] line is not read as a header, so an entry stored under an empty name could not be
    // loaded back.
    ini.SetString("", "k", "v");
    EXPECT_FALSE(ini.HasKey("", "k"));
    EXPECT_EQ(Saved(ini), Header);
}

TEST_F(IniFileTest, TypedReads) {
    IniFile ini = Loaded("[t]\n"
                         "true=true\nTrue=True\none=1\nempty=\n"
                         "i1= 42abc\ni2=abc\ni3=-7\ni4=99999999999\ni5=-99999999999\ni6=+5\ni7=2147483647\n"
                         "i8=-2147483648\ni9=\t\n-3\n");
    EXPECT_TRUE(ini.GetBool("t", "true"));
    for (const char* key : {"True", "one", "empty", "absent"})
        EXPECT_FALSE(ini.GetBool("t", key)) << key;
    // Leading blanks are skipped and reading stops at the first non-digit, so " 42abc" gives 42.
    // Numbers out of range are clamped to the int limits, and text without a number gives 0.
    struct Case {
        const char* key;
        int value;
    } ints[] = {{"i1", 42}, {"i2", 0},       {"i3", -7},      {"i4", INT_MAX}, {"i5", INT_MIN},
                {"i6", 5},  {"i7", INT_MAX}, {"i8", INT_MIN}, {"empty", 0},    {"absent", 0}};
    for (const Case& c : ints)
        EXPECT_EQ(ini.GetInt("t", c.key), c.value) << c.key;
}

TEST_F(IniFileTest, ListsJoinWithGroupSeparator) {
    IniFile ini;
    ini.SetList("l", "names", {"Rat", "", "Cave Rat"});
    // The literal is split because the C of Cave is a hex digit and would be taken into the \x1D
    // escape. The empty middle name shows as two separators in a row.
    EXPECT_EQ(ini.GetString("l", "names"), "Rat\x1D\x1D"
                                           "Cave Rat");
    EXPECT_EQ(ini.GetList("l", "names"), (std::vector<std::string>{"Rat", "", "Cave Rat"}));
    ini.SetList("l", "none", {});
    EXPECT_EQ(ini.GetString("l", "none"), "");
    // An empty list is stored as an empty value, which reads back as one empty name; only an
    // absent key gives an empty list.
    EXPECT_EQ(ini.GetList("l", "none"), (std::vector<std::string>{""}));
    EXPECT_TRUE(ini.GetList("l", "absent").empty());
    ini.SetBool("l", "flag", true);
    EXPECT_EQ(ini.GetString("l", "flag"), "true");
    ini.SetInt("l", "n", -12);
    EXPECT_EQ(ini.GetString("l", "n"), "-12");
}

TEST_F(IniFileTest, RemoveKeyTakesTheFirstMatchAndKeepsTheSection) {
    IniFile ini = Loaded("[a]\nx=1\n[b]\ny=2\n[b]\ny=3\n");
    EXPECT_TRUE(ini.RemoveKey("a", "x"));
    EXPECT_FALSE(ini.RemoveKey("a", "x"));
    EXPECT_TRUE(ini.RemoveKey("b", "y"));
    // With y gone from the first [b], the lookup reaches the second one.
    EXPECT_EQ(ini.GetString("b", "y"), "3");
    EXPECT_NE(ini.FindSection("a"), nullptr);
    EXPECT_EQ(Saved(ini), Header + "[a]\n\n[b]\n\n[b]\ny=3\n\n");
    ini.Clear();
    EXPECT_EQ(ini.FindSection("b"), nullptr);
}

TEST_F(IniFileTest, LoadAppendsAndAMissingFileChangesNothing) {
    IniFile ini = Loaded("[a]\nx=1\n");
    EXPECT_FALSE(ini.Load(folder.File("missing.ini")));
    // A folder cannot be loaded as a file, and that failure too must leave x as it was.
    EXPECT_FALSE(ini.Load(folder.Path()));
    EXPECT_EQ(ini.GetString("a", "x"), "1");
    // The second [a] is added behind the first, so the old x still wins while y, new to the store,
    // is found.
    ASSERT_TRUE(ini.Load(Write("[a]\nx=2\ny=2\n")));
    EXPECT_EQ(ini.GetString("a", "x"), "1");
    EXPECT_EQ(ini.GetString("a", "y"), "2");
    IniFile empty = Loaded("");
    EXPECT_EQ(Saved(empty), Header);
}

TEST_F(IniFileTest, SaveReplacesTheFileWholeAndOwnerOnly) {
    std::string path = folder.File("out.ini");
    std::ofstream(path) << "old content that is much longer than the new one\n";
    // Gives the old file wider rights first, so that the 0600 checked below has to come from the
    // save.
    chmod(path.c_str(), 0644);
    IniFile ini;
    ini.SetString("a", "k", "v");
    ASSERT_TRUE(ini.Save(path));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(Saved(ini), Header + "[a]\nk=v\n\n");
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(IniFileTest, AFailedSaveLeavesTheOldFileAndNoTemporary) {
    IniFile ini;
    ini.SetString("a", "k", "new");
    EXPECT_FALSE(ini.Save(folder.File("no/such/folder/x.ini")));
    EXPECT_FALSE(ini.Save(folder.Path()));
    fs::create_directory(folder.File("dir.ini"));
    EXPECT_FALSE(ini.Save(folder.File("dir.ini")));
    EXPECT_TRUE(fs::is_directory(folder.File("dir.ini")));
    // The one entry is dir.ini itself, so no temporary remains. This has to be counted before the
    // locked folder adds another.
    EXPECT_EQ(FileCount(), 1);

    // Root is not held back by permission bits, so the save into a read-only folder would not fail
    // for it.
    if (geteuid() != 0) {
        std::string locked = folder.File("locked");
        fs::create_directory(locked);
        std::ofstream(locked + "/x.ini") << "[a]\nk=old\n";
        // Mode 0500 forbids creating or renaming entries in the folder but still lets the old file
        // be read.
        chmod(locked.c_str(), 0500);
        EXPECT_FALSE(ini.Save(locked + "/x.ini"));
        IniFile old;
        ASSERT_TRUE(old.Load(locked + "/x.ini"));
        EXPECT_EQ(old.GetString("a", "k"), "old");
    }
}

TEST_F(IniFileTest, RandomTextsOfTheFormatsOwnBytesRoundTrip) {
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(7);
    const std::string alphabet = "%=[]\r\n#a 0\x1D";
    auto text = [&](size_t most) {
        std::string out(random() % (most + 1), ' ');
        for (char& c : out)
            c = alphabet[random() % alphabet.size()];
        return out;
    };
    IniFile ini;
    std::vector<std::array<std::string, 3>> written;
    for (int i = 0; i < 300; ++i) {
        // The leading s keeps the section name from being empty, which SetString refuses.
        std::string section = std::string("s").append(text(4));
        std::string key = text(6);
        std::string value = text(8);
        // Setting a pair twice would replace its value and make the one noted earlier in written
        // wrong.
        if (ini.HasKey(section, key))
            continue;
        ini.SetString(section, key, value);
        written.push_back({section, key, value});
    }
    Saved(ini);
    IniFile again;
    ASSERT_TRUE(again.Load(folder.File("out.ini")));
    for (const auto& [section, key, value] : written)
        EXPECT_EQ(again.GetString(section, key), value) << testing::PrintToString(section + "|" + key);
}
