#pragma once

// The game connection reports failures with the WinSock error numbers that players and support
// know ("Connecting failed, error code #10061."); these map the POSIX ones onto them.
namespace SocketError {

constexpr int WouldBlock = 10035;
constexpr int Interrupted = 10004;
constexpr int ConnectionRefused = 10061;
constexpr int TimedOut = 10060;
constexpr int ConnectionReset = 10054;
constexpr int NoBufferSpace = 10055;
constexpr int HostNotFound = 11001;
// For errno values without a WinSock counterpart.
constexpr int SystemCallFailure = 10107;

// The WinSock number of an errno value.
int FromErrno(int error);
// The WinSock number of a getaddrinfo result (EAI_*); EAI_SYSTEM takes errno into account.
int FromResolver(int result, int error);

} // namespace SocketError
