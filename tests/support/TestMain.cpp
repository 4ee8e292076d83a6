#include <gtest/gtest.h>

#include <cstdlib>

// Every test program runs headless and knows where the sources and the build are,
// whether ctest or a person starts it.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("TALVRIN_SOURCE_DIR", TALVRIN_SOURCE_DIR, 0);
    setenv("TALVRIN_BINARY_DIR", TALVRIN_BINARY_DIR, 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
