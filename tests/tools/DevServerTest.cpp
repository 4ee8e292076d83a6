#include "DevServer.h"

#include <gtest/gtest.h>

TEST(DevServer, StartsOnFreePortsAndStops) {
    DevServer server;
    EXPECT_GT(server.HttpPort(), 0);
    EXPECT_GT(server.GamePort(), 0);
    EXPECT_NE(server.HttpPort(), server.GamePort());
}
