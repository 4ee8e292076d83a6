/*
 * Creates a uniquely named folder with mkdtemp, which fills in the X's in place, and deletes it
 * afterwards.
 */
#include "TempFolder.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <stdlib.h>

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "talvrin-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code error;
    // Gives the owner access again in case a test took it away.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, error);
    std::filesystem::remove_all(path_, error);
}
