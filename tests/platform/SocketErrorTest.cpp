/*
 * Checks two tables that turn errno values and resolver results into the socket error numbers of
 * Windows. Several errors may share a number, as EPIPE and ECONNRESET do, and one without an
 * entry, such as ENOENT, gives 10107.
 */
#include "platform/SocketError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <netdb.h>

TEST(SocketError, ErrnoTable) {
    struct Case {
        int error;
        int winSock;
    } cases[] = {
        {EWOULDBLOCK, 10035},  {EAGAIN, 10035},      {EINTR, 10004},
        {ECONNREFUSED, 10061}, {ETIMEDOUT, 10060},   {ECONNRESET, 10054},
        {EPIPE, 10054},        {ENETUNREACH, 10051}, {EHOSTUNREACH, 10065},
        {ECONNABORTED, 10053}, {ENOTCONN, 10057},    {EADDRNOTAVAIL, 10049},
        {EINPROGRESS, 10036},  {EMFILE, 10024},      {ENOBUFS, 10055},
        {EBADF, 10009},        {0, 10107},           {ENOENT, 10107},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SocketError::FromErrno(c.error), c.winSock) << "errno " << c.error;
}

// EAI_SYSTEM means that the cause is in errno, so the second argument decides: ECONNREFUSED gives
// 10061, as in the errno table.
TEST(SocketError, ResolverTable) {
    struct Case {
        int result;
        int error;
        int winSock;
    } cases[] = {
        {EAI_NONAME, 0, 11001},      {EAI_AGAIN, 0, 11002},  {EAI_FAIL, 0, 11003},
        {EAI_NODATA, 0, 11004},      {EAI_MEMORY, 0, 10055}, {EAI_SYSTEM, ECONNREFUSED, 10061},
        {EAI_SYSTEM, ENOENT, 10107},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SocketError::FromResolver(c.result, c.error), c.winSock) << "result " << c.result;
}
