#pragma once
#include <string>

// The platform the client reports to its servers and web pages; also names the update archive.
std::string GetPlatformName();
