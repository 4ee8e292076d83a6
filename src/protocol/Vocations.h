#pragma once
#include <string>

// The name of subclass 1 to 7 ("Shaman" to "Marksman"); empty for any other number.
std::string GetVocationName(int subclass);
