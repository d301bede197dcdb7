# zyn_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [ASAN] [UBSAN] [NO_UNITY]
#              [TIMEOUT <seconds>])
# zyn_add_command_test(NAME <name> COMMAND <program> [<arguments...>] [TIMEOUT <seconds>])
#
# One GoogleTest executable per module, registered with CTest; a command
# test runs a script or program as it is. Every run goes through
# zyn_test_runner (testsupport/TestRunner.cpp), which gives the test its own
# HOME, XDG_CONFIG_HOME and TMPDIR, keeps CTest's output pipes to itself and
# ends whatever the test left running; the test main then gives every test
# case fresh folders inside those. ASAN marks the tests that the sanitizer
# build runs too (parsers and the data model); UBSAN the few that the clang
# build with the undefined-behaviour sanitizer runs (preset ubsan), for the
# checks only clang has, such as a call through a function pointer of
# another type. Every test has a timeout,
# ZYN_TEST_TIMEOUT unless it gives its own, generous enough for a loaded
# two-core machine; the test presets give the same default to tests
# registered otherwise. Test programs run their cases in a random order
# (GTEST_SHUFFLE), so a case that leans on another's leftovers fails; the
# program prints the order's seed first, which the log of a failure shows,
# and --gtest_random_seed=<seed> repeats that order.
# The sanitizer builds compile only what their tests need.
add_custom_target(asan_tests)
add_custom_target(ubsan_tests)
set(ZYN_TEST_TIMEOUT 900 CACHE STRING "Seconds a test may run before CTest ends it")
# Test executables' own sources compile for speed: light optimisation and
# line tables only (enough for backtraces and stepping), which takes about a
# third off their compile time; the code under test keeps its build type's
# flags.
set(ZYN_TEST_COMPILE_OPTIONS $<$<CONFIG:RelWithDebInfo>:-Og> -g1)
# A test executable's sources compile together in batches (unity build), so
# the test framework's headers are parsed and instantiated once per batch
# rather than once per file. The batch size keeps a compiler's memory within
# what a two-core machine has. A single file gains nothing from it and stays
# as it is; NO_UNITY keeps a test's files apart, for files that share
# file-local names.
set(ZYN_TEST_UNITY_BATCH_SIZE 8 CACHE STRING "Test sources compiled together in one unity batch")

# Gives <target> a precompiled header of the named system headers, for its
# C++ sources only.
function(zyn_precompile_headers target)
  foreach(header ${ARGN})
    target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:<${header}>>")
  endforeach()
endfunction()

# With ZYN_PCH (see the top CMakeLists.txt), every test executable includes
# one precompiled header of the test framework and the standard headers most
# tests use, built once by zyn_test_pch, a program compiled with the test
# sources' flags that does nothing else: parsing GoogleTest alone takes
# seconds per compiled file.
if(ZYN_PCH)
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/pch/TestPch.cpp" CONTENT "int main() { return 0; }\n")
  add_executable(zyn_test_pch EXCLUDE_FROM_ALL "${CMAKE_BINARY_DIR}/pch/TestPch.cpp")
  target_link_libraries(zyn_test_pch PRIVATE GTest::gtest GTest::gmock)
  target_compile_options(zyn_test_pch PRIVATE ${ZYN_TEST_COMPILE_OPTIONS})
  set_target_properties(zyn_test_pch PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/pch")
  zyn_precompile_headers(zyn_test_pch gtest/gtest.h algorithm chrono cmath cstdio cstdlib cstring
                         filesystem fstream functional map memory optional set sstream string thread
                         vector)
endif()

# Compiles a test executable's C++ sources with the tests' precompiled header.
function(zyn_test_precompiled_header target)
  if(ZYN_PCH)
    target_precompile_headers(${target} REUSE_FROM zyn_test_pch)
  endif()
endfunction()

# Puts a test's sources into unity batches of ZYN_TEST_UNITY_BATCH_SIZE in
# the order given. Named groups link in the order they first appear, so the
# test cases register and run in the order of their files, as they would
# built file by file; CMake's own batches link last batch first, which runs
# the files' test cases in another order.
function(zyn_unity_batches target)
  set(size ${ZYN_TEST_UNITY_BATCH_SIZE})
  if(size LESS 1)
    list(LENGTH ARGN size)
  endif()
  set(index 0)
  foreach(source ${ARGN})
    math(EXPR batch "${index} / ${size}")
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP "${target}_${batch}")
    math(EXPR index "${index} + 1")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

function(zyn_register_test name timeout)
  if(NOT timeout)
    set(timeout ${ZYN_TEST_TIMEOUT})
  endif()
  add_test(NAME ${name} COMMAND $<TARGET_FILE:zyn_test_runner> ${ARGN}
           WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout}
    ENVIRONMENT "ZYN_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/tests/data;ZYN_BUILD_DIR=${CMAKE_BINARY_DIR};GTEST_SHUFFLE=1")
endfunction()

function(zyn_add_test)
  cmake_parse_arguments(T "ASAN;UBSAN;NO_UNITY" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} zyn_testmain)
  target_compile_options(${T_NAME} PRIVATE ${ZYN_TEST_COMPILE_OPTIONS})
  zyn_test_precompiled_header(${T_NAME})
  list(LENGTH T_SOURCES source_count)
  if(source_count GREATER 1 AND NOT T_NO_UNITY)
    zyn_unity_batches(${T_NAME} ${T_SOURCES})
  endif()
  # Built with the test, so a test built alone (or by asan_tests or
  # ubsan_tests) can run.
  add_dependencies(${T_NAME} zyn_test_runner)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${ZYN_TEST_DIR}")
  zyn_register_test(${T_NAME} "${T_TIMEOUT}" $<TARGET_FILE:${T_NAME}>)
  set(labels unit)
  if(T_ASAN)
    list(APPEND labels asan)
    add_dependencies(asan_tests ${T_NAME})
  endif()
  if(T_UBSAN)
    list(APPEND labels ubsan)
    add_dependencies(ubsan_tests ${T_NAME})
  endif()
  set_tests_properties(${T_NAME} PROPERTIES LABELS "${labels}")
endfunction()

function(zyn_add_command_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "COMMAND" ${ARGN})
  zyn_register_test(${T_NAME} "${T_TIMEOUT}" ${T_COMMAND})
  set_tests_properties(${T_NAME} PROPERTIES LABELS unit)
endfunction()
