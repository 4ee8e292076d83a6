// The link checks of texts shown in the game: what looks like a web address, and which addresses
// lead to the game's own sites.
#include "gamescreen/GameScreen.h"

#include <gtest/gtest.h>

TEST(GameScreenLinksTest, WhatLooksLikeALink) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"evil.com", true},
        {"see www.Example.ORG/x", true},
        {"a.bc", true},
        {".com", false},
        {"it costs 3.50 gold", false},
        {"the end.", false},
        {"one letter.a", false},
        {"a.b1", false},
        {"dots... and.no", true},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameScreen::LooksLikeLink(c.text), c.expected) << c.text;
}

TEST(GameScreenLinksTest, TheGamesOwnSites) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"talvrin.com", true},
        {"https://www.talvrin.com/news/42", true},
        {"http://wiki.talvrinonline.com", true},
        {"https://www.talvrin.com.evil.net/news", false},
        {"https://www.talvrin.comx/news", false},
        {"ftp://talvrin.com", false},
        {"evil.com/talvrin.com", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameScreen::FindLink(c.text), c.expected) << c.text;
}
