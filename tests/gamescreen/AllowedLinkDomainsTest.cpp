/*
 * Checks that the set of hosts a link may name equals what BuildAllowedDomains makes, and that a
 * host is matched whole and with its case.
 */
#include "gamescreen/AllowedLinkDomains.h"

#include <gtest/gtest.h>

TEST(AllowedLinkDomains, TwelveHostsAndNoOtherPrefixes) {
    EXPECT_EQ(AllowedLinkDomains.size(), 12u);
    EXPECT_EQ(AllowedLinkDomains, BuildAllowedDomains());
    for (const char* host :
         {"talvrinonline.com", "www.talvrinonline.com", "wiki.talvrin.com", "map.talvrin.com"})
        EXPECT_EQ(AllowedLinkDomains.count(host), 1u) << host;
    for (const char* host : {"evil.talvrinonline.com", "talvrinonline.com.evil.net", "WWW.talvrinonline.com"})
        EXPECT_EQ(AllowedLinkDomains.count(host), 0u) << host;
}
