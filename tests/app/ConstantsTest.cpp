/*
 * Pins the exact form of a few build constants, the ticket tag's leading blank included.
 */
#include "app/Constants.h"
#include "protocol/ClientVersion.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Constants, TextsAreAsSent) {
    EXPECT_EQ(std::strlen(LoginTicketTag), 24u);
    EXPECT_EQ(LoginTicketTag[0], ' ');
    EXPECT_STREQ(BuildRevision, "811----5cd08425");
    EXPECT_STREQ(BuildTag, "");
}
