/*
 * Checks that TagWebPageAddress puts the campaign parameters in front of the first "#" of an
 * address, or at its end when there is none. With two "#" signs, as in a#b#c, everything from the
 * first one on stays behind the parameters.
 */
#include "login/WebPage.h"

#include <gtest/gtest.h>

TEST(WebPage, CampaignTagGoesBeforeTheFragment) {
    struct Case {
        const char* url;
        const char* tagged;
    };
    const Case cases[] = {
        {"https://site/account/register/",
         "https://site/account/register/?utm_campaign=client&utm_source=client&utm_medium=Linux"},
        {"https://site/home/legal#crashreporting",
         "https://site/home/legal?utm_campaign=client&utm_source=client&utm_medium=Linux#crashreporting"},
        {"https://site/a#b#c", "https://site/a?utm_campaign=client&utm_source=client&utm_medium=Linux#b#c"},
        {"https://site/shop?item=4", "https://site/shop?item=4?utm_campaign=client&utm_source=client&utm_medium=Linux"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TagWebPageAddress(c.url), c.tagged) << c.url;
}
