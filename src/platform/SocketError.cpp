/*
 * Translates failures of POSIX socket calls and of getaddrinfo into WinSock numbers through two
 * switches without shared state. FromResolver passes EAI_SYSTEM on to FromErrno, so both kinds of
 * failure end in one numbering. Neither reads errno itself: the caller hands the value in, and
 * must take it before another call overwrites it.
 */
#include "platform/SocketError.h"

#include <cerrno>
#include <netdb.h>

namespace SocketError {

// Expects a real failure: 0 is no case of its own, so it comes back as SystemCallFailure and not
// as success.
int FromErrno(int error) {
    switch (error) {
    case EINTR:
        return Interrupted;
    case EBADF:
        return 10009;
    case EACCES:
        return 10013;
    case EFAULT:
        return 10014;
    case EINVAL:
        return 10022;
    // The process's own descriptor limit and the system-wide one share a single number.
    case EMFILE:
    case ENFILE:
        return 10024;
    // On Linux EWOULDBLOCK has the same value as EAGAIN, so a label of its own would be a
    // duplicate case.
    case EAGAIN:
        return WouldBlock;
    case EINPROGRESS:
        return 10036;
    case EALREADY:
        return 10037;
    case ENOTSOCK:
        return 10038;
    case EDESTADDRREQ:
        return 10039;
    case EMSGSIZE:
        return 10040;
    case EPROTOTYPE:
        return 10041;
    case ENOPROTOOPT:
        return 10042;
    case EPROTONOSUPPORT:
        return 10043;
    case ESOCKTNOSUPPORT:
        return 10044;
    case EOPNOTSUPP:
        return 10045;
    case EPFNOSUPPORT:
        return 10046;
    case EAFNOSUPPORT:
        return 10047;
    case EADDRINUSE:
        return 10048;
    case EADDRNOTAVAIL:
        return 10049;
    case ENETDOWN:
        return 10050;
    case ENETUNREACH:
        return 10051;
    case ENETRESET:
        return 10052;
    case ECONNABORTED:
        return 10053;
    // Writing to a connection the peer has closed is a reset on WinSock.
    case ECONNRESET:
    case EPIPE:
        return ConnectionReset;
    case ENOBUFS:
    case ENOMEM:
        return NoBufferSpace;
    case EISCONN:
        return 10056;
    case ENOTCONN:
        return 10057;
    case ESHUTDOWN:
        return 10058;
    case ETOOMANYREFS:
        return 10059;
    case ETIMEDOUT:
        return TimedOut;
    case ECONNREFUSED:
        return ConnectionRefused;
    case ELOOP:
        return 10062;
    case ENAMETOOLONG:
        return 10063;
    case EHOSTDOWN:
        return 10064;
    case EHOSTUNREACH:
        return 10065;
    default:
        return SystemCallFailure;
    }
}

// Unlike FromErrno, this keeps 0 as success. The error argument matters for EAI_SYSTEM only; with
// other results it is ignored.
int FromResolver(int result, int error) {
    switch (result) {
    case 0:
        return 0;
    case EAI_NONAME:
    case EAI_ADDRFAMILY:
        return HostNotFound;
    case EAI_AGAIN:
        return 11002;
    case EAI_NODATA:
        return 11004;
    case EAI_MEMORY:
        return NoBufferSpace;
    // The same number FromErrno gives for EAFNOSUPPORT; EAI_SOCKTYPE likewise matches
    // ESOCKTNOSUPPORT.
    case EAI_FAMILY:
        return 10047;
    case EAI_SOCKTYPE:
        return 10044;
    case EAI_SYSTEM:
        return FromErrno(error);
    default:
        return 11003;
    }
}

} // namespace SocketError
