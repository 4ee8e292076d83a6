#pragma once

// The client's version: in the enter-game request, the web service's user agent and the
// release of crash reports.
inline constexpr int ClientVersion = 811;
// The login ticket's tag: 24 characters, leading space included. The enter-game request sends it
// whole as its ticket kind, the space with it.
inline constexpr const char* LoginTicketTag = " TALVRIN_LOGIN_TICKET_V1";
