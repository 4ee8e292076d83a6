/*
 * Checks which service addresses the login code accepts and where it takes its base address from.
 * One table pairs addresses with the expected verdict: https passes with a remote or a local host,
 * plain http needs a loopback host, other schemes fail. The second test runs its unset case in an
 * inner block, which ends before the variable is set for the other case.
 */
#include "login/ServiceAddress.h"

#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

TEST(ServiceAddress, HttpsAnywhereHttpOnlyOnLoopback) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://login.example.com", true},
        {"HTTPS://login.example.com/path", true},
        {"https://127.0.0.1:8443", true},
        {"http://127.0.0.1:8080", true},
        {"http://127.255.1.2/service", true},
        {"http://localhost:1234", true},
        {"http://LOCALHOST", true},
        {"http://[::1]:80/", true},
        {"http://[0:0:0:0:0:0:0:1]", true},
        {"http://login.example.com", false},
        {"http://128.0.0.1", false},
        {"http://10.0.0.1", false},
        {"http://[::2]", false},
        {"http://localhost.example.com", false},
        {"http://127.0.0.1.example.com", false},
        {"ftp://127.0.0.1", false},
        {"file:///etc/passwd", false},
        {"127.0.0.1", false},
        {"", false},
        {"http://", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAllowedServiceAddress(c.url), c.allowed) << c.url;
}

TEST(ServiceAddress, BaseComesFromTheEnvironmentOrTheBuiltInEndpoint) {
    {
        ScopedEnvironment unset("TALVRIN_SERVICE", std::nullopt);
        std::string builtIn = GetServiceBaseUrl();
        // A search from position 0 backwards can match at the start alone, so 0 means the prefix
        // is there.
        EXPECT_EQ(builtIn.rfind("https://", 0), 0u);
        EXPECT_NE(builtIn.back(), '/');
    }
    ScopedEnvironment set("TALVRIN_SERVICE", "http://127.0.0.1:9000");
    EXPECT_EQ(GetServiceBaseUrl(), "http://127.0.0.1:9000");
}
