/*
 * Checks a list of names against its stored text, in which a bar follows each name. Table-driven
 * tests either load a text and save it again, or add one name and ask about another. Single tests
 * cover refused names and removal. Lookup ignores ASCII case, while adding and removing tell Bob
 * from bob.
 */
#include "settings/IgnoreList.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct StoredCase {
    const char* name;
    const char* stored;
    std::vector<std::string> names;
    // Differs from stored when the text has empty pieces or lacks the last bar: a|b|c is saved as
    // a|b|c|.
    const char* savedAgain;
};

class IgnoreListStoredForm : public testing::TestWithParam<StoredCase> {};

TEST_P(IgnoreListStoredForm, LoadsTheNonEmptyNamesAndSavesThePlainForm) {
    IgnoreList list = IgnoreList::FromText(GetParam().stored);
    EXPECT_EQ(list.GetNames(), GetParam().names);
    EXPECT_EQ(list.ToText(), GetParam().savedAgain);
}

// The last argument turns each case's name into its test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Texts, IgnoreListStoredForm,
                         testing::Values(StoredCase{"Empty", "", {}, ""}, StoredCase{"OnlySeparators", "|||", {}, ""},
                                         StoredCase{"Plain", "a|b|c|", {"a", "b", "c"}, "a|b|c|"},
                                         StoredCase{"NoLastSeparator", "a|b|c", {"a", "b", "c"}, "a|b|c|"},
                                         StoredCase{"EmptyPieces", "|Anna||bob|", {"Anna", "bob"}, "Anna|bob|"},
                                         StoredCase{"Duplicates", "Rat King|rat king|", {"Rat King", "rat king"},
                                                    "Rat King|rat king|"}),
                         [](const testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

TEST(IgnoreList, TakesOnlyNamesTheStoredTextCanHoldBack) {
    IgnoreList list;
    // A bar inside a name would split it on loading: a|b would come back as a and b.
    for (const char* refused : {"", "a|b", "|", "line\nbreak", "cr\rname"})
        EXPECT_FALSE(list.Add(refused)) << refused;
    EXPECT_TRUE(list.Add("Anna"));
    EXPECT_TRUE(list.Add("anna"));
    EXPECT_EQ(IgnoreList::FromText(list.ToText()).GetNames(), (std::vector<std::string>{"Anna", "anna"}));
}

struct IgnoredCase {
    const char* held;
    const char* asked;
    bool ignored;
};

// GoogleTest finds this by argument-dependent lookup and prints the pair instead of raw bytes when
// a case fails.
void PrintTo(const IgnoredCase& given, std::ostream* out) {
    *out << given.held << " / " << given.asked;
}

class IgnoreListMatch : public testing::TestWithParam<IgnoredCase> {};

TEST_P(IgnoreListMatch, ComparesAsciiLettersRegardlessOfCase) {
    IgnoreList list;
    ASSERT_TRUE(list.Add(GetParam().held));
    EXPECT_EQ(list.IsIgnored(GetParam().asked), GetParam().ignored);
}

INSTANTIATE_TEST_SUITE_P(Names, IgnoreListMatch,
                         testing::Values(IgnoredCase{"Bob", "bob", true}, IgnoredCase{"Bob", "BOB", true},
                                         IgnoredCase{"bob", "Bob", true}, IgnoredCase{"Bob", "Bobby", false},
                                         IgnoredCase{"Bob", "", false}, IgnoredCase{"Bob", "Bo", false},
                                         // Letters beyond ASCII keep their case.
                                         IgnoredCase{"\xc4rger", "\xe4rger", false},
                                         IgnoredCase{"\xc4rger", "\xc4RGER", true}));

TEST(IgnoreList, RemovesTheFirstExactMatchOnly) {
    // BOB matches these entries when asked about, yet removes nothing; removing Bob takes the
    // first entry and leaves the last.
    IgnoreList list = IgnoreList::FromText("Bob|bob|Bob|");
    EXPECT_FALSE(list.Remove("BOB"));
    EXPECT_FALSE(list.Remove(""));
    EXPECT_TRUE(list.Remove("Bob"));
    EXPECT_EQ(list.ToText(), "bob|Bob|");
}

} // namespace
