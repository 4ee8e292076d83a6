# Every test of a run gets a home, a configuration and a data folder of its own under the build
# tree, so that neither the client nor what a test starts (Python, the X server, the symboliser)
# reads or writes the player's. The run's first test empties them all; its last fails when a test
# left anything in the client's folders there, because a test that needs a configuration makes
# one of its own (IsolatedConfig, the end-to-end ClientRun) that no other test sees. Test
# programs started by hand make their own folders too (tests/support/TestMain.cpp).
set(TALVRIN_TEST_FOLDERS ${CMAKE_BINARY_DIR}/test-folders)
set(TALVRIN_TEST_FOLDERS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/TestFoldersRun.cmake)

# The first and the last test of every run; called once.
function(talvrin_add_test_folder_checks)
  add_test(NAME test_folders_emptied
    COMMAND ${CMAKE_COMMAND} -D ROOT=${TALVRIN_TEST_FOLDERS} -D MODE=empty -P ${TALVRIN_TEST_FOLDERS_SCRIPT})
  add_test(NAME test_folders_untouched
    COMMAND ${CMAKE_COMMAND} -D ROOT=${TALVRIN_TEST_FOLDERS} -D MODE=check -P ${TALVRIN_TEST_FOLDERS_SCRIPT})
  set_tests_properties(test_folders_emptied PROPERTIES FIXTURES_SETUP test_folders)
  set_tests_properties(test_folders_untouched PROPERTIES FIXTURES_CLEANUP test_folders)
endfunction()

# Gives every test added so far in the calling CMakeLists its folders. Called after the tests'
# own environment is set, which would replace this one.
function(talvrin_give_tests_folders)
  get_property(tests DIRECTORY PROPERTY TESTS)
  list(REMOVE_ITEM tests test_folders_emptied test_folders_untouched)
  foreach(test ${tests})
    set(folder ${TALVRIN_TEST_FOLDERS}/${test})
    file(MAKE_DIRECTORY ${folder}/home ${folder}/config ${folder}/data)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
      HOME=${folder}/home XDG_CONFIG_HOME=${folder}/config XDG_DATA_HOME=${folder}/data)
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED test_folders)
  endforeach()
endfunction()
