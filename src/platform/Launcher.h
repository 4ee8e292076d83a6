#pragma once
#include <string>

// Opens an http or https address in the user's browser (xdg-open, started without a shell).
// Any other scheme, or an address holding spaces or control characters, is refused: false.
bool OpenWebAddress(const std::string& address);
// Starts the program of that bare file name in our own executable's folder, by absolute path,
// without a shell and without arguments. Names with a folder part are refused: false.
bool StartProgram(const std::string& fileName);
