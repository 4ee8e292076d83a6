#include "app/Constants.h"
#include "app/AllowedLinkDomains.h"
#include "protocol/ClientVersion.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Constants, TextsAreAsSent) {
    EXPECT_EQ(std::strlen(LoginTicketTag), 24u);
    EXPECT_EQ(LoginTicketTag[0], ' ');
    EXPECT_STREQ(BuildRevision, "811----5cd08425");
    EXPECT_STREQ(BuildTag, "");
}

TEST(Constants, RandomEnginesStartFromTheDefaultSeed) {
    std::mt19937 reference;
    std::mt19937 shake = MapShakeRandom;
    EXPECT_EQ(shake(), reference());
    EXPECT_EQ(OutfitOffsetRandom, std::mt19937());
}

TEST(AllowedLinkDomains, TwelveHostsAndNoOtherPrefixes) {
    EXPECT_EQ(AllowedLinkDomains.size(), 12u);
    EXPECT_EQ(AllowedLinkDomains, BuildAllowedDomains());
    for (const char* host :
         {"talvrinonline.com", "www.talvrinonline.com", "wiki.talvrin.com", "map.talvrin.com"})
        EXPECT_EQ(AllowedLinkDomains.count(host), 1u) << host;
    for (const char* host : {"evil.talvrinonline.com", "talvrinonline.com.evil.net", "WWW.talvrinonline.com"})
        EXPECT_EQ(AllowedLinkDomains.count(host), 0u) << host;
}
