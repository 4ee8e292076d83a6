# Headers of the standard library and of SDL that nearly every source includes. Parsing them once
# per target instead of once per source takes a share of a cold build's time away.
set(TALVRIN_COMMON_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <cstdlib> <cstring> <deque> <functional> <list>
  <map> <memory> <optional> <set> <string> <utility> <vector> <SDL.h>)

# ccache caches no source compiled with a precompiled header (unless told to be sloppy about time
# macros), and a build through ccache seldom parses a header twice anyway: it goes without them.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(talvrin_precompile OFF)
else()
  set(talvrin_precompile ON)
endif()

# Precompiles TALVRIN_COMMON_HEADERS and the given ones for the target.
function(talvrin_precompile_headers target)
  if(talvrin_precompile)
    target_precompile_headers(${target} PRIVATE ${TALVRIN_COMMON_HEADERS} ${ARGN})
  endif()
endfunction()

# The target uses the precompiled headers of another one built with the same flags.
function(talvrin_reuse_precompiled_headers target from)
  if(talvrin_precompile)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
