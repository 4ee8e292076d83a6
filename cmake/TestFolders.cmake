# Every test of a run gets a home, a configuration, a data and a cache folder of its own under the
# build tree, and none of the desktop session's variables (TestEnvironment.cmake), so that neither
# the client nor what a test starts (Python, the X server, the symboliser) reads or writes the
# player's, and every test sees what it sees in CI. The run's first test empties them all; its
# last fails when a test left anything in the client's folders there, because a test that needs a
# configuration makes one of its own (IsolatedConfig, the end-to-end ClientRun) that no other test
# sees. Test programs started by hand make their own folders too (tests/support/TestMain.cpp).
include(TestEnvironment)
set(TALVRIN_TEST_FOLDERS ${CMAKE_BINARY_DIR}/test-folders)
set(TALVRIN_TEST_FOLDERS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/TestFoldersRun.cmake)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TALVRIN_DESKTOP_VARIABLES_FILE})

# The first and the last test of every run; called once.
function(talvrin_add_test_folder_checks)
  add_test(NAME test_folders_emptied
    COMMAND ${CMAKE_COMMAND} -D ROOT=${TALVRIN_TEST_FOLDERS} -D MODE=empty -P ${TALVRIN_TEST_FOLDERS_SCRIPT})
  add_test(NAME test_folders_untouched
    COMMAND ${CMAKE_COMMAND} -D ROOT=${TALVRIN_TEST_FOLDERS} -D MODE=check -P ${TALVRIN_TEST_FOLDERS_SCRIPT})
  set_tests_properties(test_folders_emptied PROPERTIES FIXTURES_SETUP test_folders)
  set_tests_properties(test_folders_untouched PROPERTIES FIXTURES_CLEANUP test_folders)
endfunction()

# Gives every test added so far in the calling CMakeLists its folders and CI's environment.
function(talvrin_give_tests_folders)
  get_property(tests DIRECTORY PROPERTY TESTS)
  list(REMOVE_ITEM tests test_folders_emptied test_folders_untouched)
  foreach(test ${tests})
    get_test_property(${test} ENVIRONMENT environment)
    set(own)
    foreach(entry ${environment})
      string(REGEX REPLACE "=.*" "" name "${entry}")
      list(APPEND own ${name})
    endforeach()
    talvrin_test_environment(${test} ${TALVRIN_TEST_FOLDERS} "${own}")
  endforeach()
endfunction()

# The cases of a test program that lists them itself become tests only when CTest runs; they get
# their folders then, from a script CTest reads after the program's list (gtest_discover_tests
# with TEST_LIST <target>_TESTS).
function(talvrin_give_discovered_cases_folders target)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_folders.cmake)
  file(WRITE ${script}
    "include(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/TestEnvironment.cmake)\n"
    "foreach(test \${${target}_TESTS})\n"
    "  talvrin_test_environment(\${test} ${TALVRIN_TEST_FOLDERS} \"\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
