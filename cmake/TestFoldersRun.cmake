# cmake -D ROOT=<the tests' folders> -D MODE=empty|check -P TestFoldersRun.cmake
# empty: every test's home, configuration, data and cache folder is emptied before a run.
# check: fails naming what a test left in a home, a configuration or a data folder, hidden entries
#        too; libraries keep their caches in the cache folder, which is not checked.
if(MODE STREQUAL "empty")
  file(GLOB left LIST_DIRECTORIES true ${ROOT}/*/home/* ${ROOT}/*/home/.* ${ROOT}/*/config/* ${ROOT}/*/config/.*
    ${ROOT}/*/data/* ${ROOT}/*/data/.* ${ROOT}/*/cache/* ${ROOT}/*/cache/.*)
  if(left)
    file(REMOVE_RECURSE ${left})
  endif()
elseif(MODE STREQUAL "check")
  file(GLOB left LIST_DIRECTORIES true ${ROOT}/*/home/* ${ROOT}/*/home/.* ${ROOT}/*/config/* ${ROOT}/*/config/.*
    ${ROOT}/*/data/* ${ROOT}/*/data/.*)
  if(left)
    list(JOIN left "\n  " names)
    message(FATAL_ERROR "A test used the run's own folders instead of its own (IsolatedConfig, ClientRun) and left:\n  ${names}")
  endif()
else()
  message(FATAL_ERROR "MODE is empty or check, not '${MODE}'")
endif()
