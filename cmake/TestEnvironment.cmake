# The environment every test runs in, as in CI: without what a developer's desktop session exports
# (tests/support/desktop-variables.txt) and with a home, a configuration, a data and a cache folder
# of its own in one folder under <root> named after the test. Included when CMake configures and when CTest runs the tests
# that a test program lists itself (each case in a process of its own).
cmake_policy(VERSION 3.25)
set(TALVRIN_DESKTOP_VARIABLES_FILE ${CMAKE_CURRENT_LIST_DIR}/../tests/support/desktop-variables.txt)
file(STRINGS ${TALVRIN_DESKTOP_VARIABLES_FILE} TALVRIN_DESKTOP_VARIABLES REGEX "^[^#]")

# The name of a test's folder under the run's root: one level, whatever the test is called. A case
# of a parameterised test ("Engines/EnginePixels.Draws/OpenGL") would otherwise nest its folders
# where neither the emptying nor the check looks. Every character but letters, digits, "_", "-"
# and "." is written as %XX, so that no two tests share a folder.
function(talvrin_test_folder_name test out)
  string(REPLACE "%" "%25" name "${test}")
  string(REGEX MATCH "[^A-Za-z0-9_.%-]" character "${name}")
  while(NOT character STREQUAL "")
    string(HEX "${character}" code)
    string(TOUPPER "${code}" code)
    string(REPLACE "${character}" "%${code}" name "${name}")
    string(REGEX MATCH "[^A-Za-z0-9_.%-]" character "${name}")
  endwhile()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# own: the names the test's own ENVIRONMENT sets, which stay.
function(talvrin_test_environment test root own)
  set(changes)
  foreach(name ${TALVRIN_DESKTOP_VARIABLES})
    # A prefix is dropped by the test programs themselves; CTest can unset only whole names.
    if(NOT name MATCHES "_$" AND NOT name IN_LIST own)
      list(APPEND changes ${name}=unset:)
    endif()
  endforeach()
  talvrin_test_folder_name("${test}" name)
  set(folder ${root}/${name})
  file(MAKE_DIRECTORY ${folder}/home ${folder}/config ${folder}/data ${folder}/cache)
  list(APPEND changes HOME=set:${folder}/home XDG_CONFIG_HOME=set:${folder}/config
    XDG_DATA_HOME=set:${folder}/data XDG_CACHE_HOME=set:${folder}/cache)
  # set_tests_properties, the one way CTest knows too; nothing else sets these two.
  set_tests_properties(${test} PROPERTIES ENVIRONMENT_MODIFICATION "${changes}" FIXTURES_REQUIRED test_folders)
endfunction()
