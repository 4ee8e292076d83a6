/*
 * Turns the outcomes of a DevServerProcess into test results: a failed start throws, while a late
 * stop or a refused control request fails the running test without ending it.
 */
#include "DevServer.h"

#include <gtest/gtest.h>

#include <stdexcept>

DevServer::DevServer() {
    if (!process_.Ready())
        throw std::runtime_error(process_.Error());
}

DevServer::~DevServer() {
    // After an explicit Stop() this finds nothing running and adds no second failure.
    Stop();
}

bool DevServer::Stop() {
    const DevServerProcess::Ending ending = process_.Stop();
    if (ending == DevServerProcess::Ending::KilledLate)
        ADD_FAILURE() << "the development server did not stop on SIGTERM";
    return ending == DevServerProcess::Ending::Cleanly;
}

std::string DevServer::Control(const std::string& path, const std::string& jsonBody) const {
    const DevServerProcess::Reply reply = process_.Control(path, jsonBody);
    const std::string url = BaseUrl() + "/_test/" + path;
    EXPECT_TRUE(reply.sent) << url;
    EXPECT_EQ(reply.status, 200) << url << ": " << reply.body;
    return reply.body;
}
