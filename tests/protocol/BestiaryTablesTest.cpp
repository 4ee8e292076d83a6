// The bestiary's lookup tables pair keys and values one to one.
#include "protocol/BestiaryTables.h"

#include <gtest/gtest.h>

#include <string>

TEST(BestiaryTablesTest, AValueHeldUnderAnotherKeyTakesThatKeyAwayAndARepeatedKeyIsReplaced) {
    PairedTable<uint16_t, std::string> names;
    names.Set(1, "Rat");
    names.Set(2, "Wolf");
    names.Set(3, "Rat");
    EXPECT_FALSE(names.Has(1)) << "the rat moved to key 3";
    EXPECT_EQ(names.Get(1), "");
    EXPECT_EQ(names.Get(3), "Rat");
    names.Set(2, "Bear");
    EXPECT_EQ(names.Get(2), "Bear");
    // The wolf is gone with its key's old value: a new key may take it without taking key 2.
    names.Set(4, "Wolf");
    EXPECT_EQ(names.Get(2), "Bear");
    EXPECT_EQ(names.Get(4), "Wolf");
    names.Set(3, "Rat");
    EXPECT_EQ(names.Get(3), "Rat") << "the same pair again changes nothing";
    names.Clear();
    EXPECT_FALSE(names.Has(3));
}
