# cmake -D ROOT=<the tests' folders> -D MODE=empty|check -P TestFoldersRun.cmake
# empty: every test's home, configuration and data folder is emptied before a run.
# check: fails naming what a test left in a configuration or data folder, or visibly in a home
#        (the desktop's place); libraries may keep their caches in the home's hidden folders.
file(GLOB left LIST_DIRECTORIES true ${ROOT}/*/home/* ${ROOT}/*/config/* ${ROOT}/*/data/*)
if(MODE STREQUAL "empty")
  if(left)
    file(REMOVE_RECURSE ${left})
  endif()
elseif(MODE STREQUAL "check")
  list(FILTER left EXCLUDE REGEX "/home/\\.[^/]*$")
  if(left)
    list(JOIN left "\n  " names)
    message(FATAL_ERROR "A test used the run's own folders instead of its own (IsolatedConfig, ClientRun) and left:\n  ${names}")
  endif()
else()
  message(FATAL_ERROR "MODE is empty or check, not '${MODE}'")
endif()
