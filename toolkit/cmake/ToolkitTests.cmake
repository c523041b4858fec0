# The toolkit's tests (tests/toolkit in the repository) built by the
# toolkit's own project: `ctest` in its build folder runs them. The game's
# tree builds the same folders through its own tests/CMakeLists.txt.
find_package(GTest REQUIRED)
include(GoogleTest)
set(tests_root ${PROJECT_SOURCE_DIR}/../tests/toolkit)
if(NOT EXISTS ${tests_root})
  message(FATAL_ERROR "REDLINE_TOOLKIT_BUILD_TESTS: no tests at ${tests_root}")
endif()

add_library(redline_warnings INTERFACE)
target_link_libraries(redline_warnings INTERFACE redline_toolkit_warnings)

# The same signature as the game's: redline_add_tests(NAME LABEL SOURCES ... LIBS ...).
function(redline_add_tests name label)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} redline_toolkit_internal redline_warnings
    GTest::gmock GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/..)
  target_compile_definitions(${name} PRIVATE REDLINE_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(${name} PROPERTIES LABELS ${label} DISCOVERY_TIMEOUT 60)
endfunction()

file(GLOB area_lists ${tests_root}/*/CMakeLists.txt)
list(SORT area_lists)
foreach(list_file IN LISTS area_lists)
  get_filename_component(dir ${list_file} DIRECTORY)
  get_filename_component(area ${dir} NAME)
  add_subdirectory(${dir} ${PROJECT_BINARY_DIR}/tests/${area})
endforeach()
