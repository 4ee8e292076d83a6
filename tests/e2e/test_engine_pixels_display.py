"""The OpenGL engine draws what the SDL engine draws, under an X display (Xvfb) with Mesa's
software OpenGL; headless runs of the same tests skip it for want of a context."""

import os
import re
import subprocess
import sys

binary = os.path.join(os.environ["TALVRIN_BINARY_DIR"], "tests", "test_engine")
environment = dict(os.environ)
environment["SDL_VIDEODRIVER"] = "x11"
# The SDL engine the pictures are compared with draws as it does headless.
environment["SDL_RENDER_DRIVER"] = "software"
environment["LIBGL_ALWAYS_SOFTWARE"] = "1"
# The X and OpenGL libraries keep a few allocations until exit; leaks of our own code are caught
# by the headless runs of the other engines' cases.
environment["ASAN_OPTIONS"] = "detect_leaks=0"
result = subprocess.run(
    ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", binary, "--gtest_filter=Engines/EnginePixels.*/OpenGL"],
    env=environment, capture_output=True, text=True, timeout=300)
sys.stdout.write(result.stdout)
sys.stderr.write(result.stderr)
passed = re.search(r"\[  PASSED  \] (\d+) tests?", result.stdout)
if result.returncode != 0 or not passed or int(passed.group(1)) < 12 or "SKIPPED" in result.stdout:
    sys.exit(1)
