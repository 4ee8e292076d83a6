"""The main window opens for real under an X display (Xvfb), its renderer draws, fills drawn from a
text's picture there show what plain fills show, and a batch of glyphs drawn at once shows what its
glyphs drawn one by one show."""

import os
import sys

import talvrin_e2e as e2e

binary = os.path.join(e2e.BINARY_DIR, "tests", "test_engine")
# The X libraries keep a few allocations until exit; leaks of our own code are caught by the
# headless runs of the same tests.
result = e2e.run_on_display([binary, "--gtest_filter=RealDisplay.*"], timeout=120,
                            SDL_VIDEODRIVER="x11", ASAN_OPTIONS="detect_leaks=0")
sys.stdout.write(result.stdout)
sys.stderr.write(result.stderr)
if result.returncode != 0 or "[  PASSED  ] 3 tests" not in result.stdout:
    sys.exit(1)
