"""The OpenGL engine draws what the SDL engine draws, under an X display (Xvfb) with Mesa's
software OpenGL; headless runs of the same tests skip it for want of a context."""

import os
import re
import sys

import talvrin_e2e as e2e

binary = os.path.join(e2e.BINARY_DIR, "tests", "test_engine")
# The SDL engine the pictures are compared with draws as it does headless. The X and OpenGL
# libraries keep a few allocations until exit; leaks of our own code are caught by the headless
# runs of the other engines' cases.
result = e2e.run_on_display([binary, "--gtest_filter=Engines/EnginePixels.*/OpenGL"], timeout=300,
                            SDL_VIDEODRIVER="x11", SDL_RENDER_DRIVER="software", LIBGL_ALWAYS_SOFTWARE="1",
                            ASAN_OPTIONS="detect_leaks=0")
sys.stdout.write(result.stdout)
sys.stderr.write(result.stderr)
passed = re.search(r"\[  PASSED  \] (\d+) tests?", result.stdout)
if result.returncode != 0 or not passed or int(passed.group(1)) < 12 or "SKIPPED" in result.stdout:
    sys.exit(1)
