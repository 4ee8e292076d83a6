/*
 * Copies a file's stream buffer into a string, in binary mode.
 */
#include "ReadFile.h"

#include <fstream>
#include <sstream>

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
