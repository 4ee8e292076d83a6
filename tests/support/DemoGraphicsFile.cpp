/*
 * Builds paths to built files below TALVRIN_BINARY_DIR, or below the working directory when it is
 * unset.
 */
#include "DemoGraphicsFile.h"

#include <cstdlib>

namespace {

std::string BinaryDir() {
    const char* dir = std::getenv("TALVRIN_BINARY_DIR");
    return dir ? dir : ".";
}

} // namespace

std::string DemoGraphicsPath() {
    return BinaryDir() + "/talvrin.gfx";
}

std::string GfxpackPath() {
    return BinaryDir() + "/tools/gfxpack/gfxpack";
}
