# Builds Yoga from the sources that scripts/bootstrap keeps in a cache outside the repository.
if(NOT YOGA_SOURCE_DIR)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/yoga-dir
    OUTPUT_VARIABLE YOGA_SOURCE_DIR OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
if(NOT EXISTS ${YOGA_SOURCE_DIR}/yoga/Yoga.h)
  message(FATAL_ERROR "Yoga sources not found in ${YOGA_SOURCE_DIR}; run scripts/bootstrap")
endif()
file(GLOB_RECURSE yoga_sources ${YOGA_SOURCE_DIR}/yoga/*.cpp)
add_library(yoga STATIC ${yoga_sources})
target_include_directories(yoga SYSTEM PUBLIC ${YOGA_SOURCE_DIR})
target_compile_options(yoga PRIVATE -w)
