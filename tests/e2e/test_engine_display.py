"""The main window opens for real under an X display (Xvfb), its renderer draws, and fills drawn
from a text's picture there show what plain fills show."""

import os
import subprocess
import sys

binary = os.path.join(os.environ["TALVRIN_BINARY_DIR"], "tests", "test_engine")
environment = dict(os.environ)
environment["SDL_VIDEODRIVER"] = "x11"
environment.pop("SDL_RENDER_DRIVER", None)
# The X libraries keep a few allocations until exit; leaks of our own code are caught by the
# headless runs of the same tests.
environment["ASAN_OPTIONS"] = "detect_leaks=0"
result = subprocess.run(
    ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", binary, "--gtest_filter=RealDisplay.*"],
    env=environment, capture_output=True, text=True, timeout=120)
sys.stdout.write(result.stdout)
sys.stderr.write(result.stderr)
if result.returncode != 0 or "[  PASSED  ] 2 tests" not in result.stdout:
    sys.exit(1)
