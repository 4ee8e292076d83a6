#pragma once
#include <string>

// The login service, its status page and every redirect they send must be https; plain http
// is accepted only for loopback hosts (127.0.0.0/8, ::1, localhost), whose traffic never
// leaves the machine.
bool IsAllowedServiceAddress(const std::string& url);

// The login service's base address: TALVRIN_SERVICE when set, else the built-in endpoint.
std::string GetServiceBaseUrl();

// The server status page: a host of its own, or "/index.php" of the service that TALVRIN_SERVICE
// names, so that a local service is asked for everything and nothing leaves the machine.
std::string GetServerStatusPage();

// The update archives' base, ending in "/": a host of its own, or "/downloads/" of the service
// that TALVRIN_SERVICE names.
std::string GetDownloadHost();
