# zyn_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [ASAN])
#
# One GoogleTest executable per module, registered with CTest. Each run goes
# through tools/run-test, which gives the executable its own HOME,
# XDG_CONFIG_HOME and TMPDIR; the test main then gives every test case fresh
# ones inside those. ASAN marks the tests that the sanitizer build runs too
# (parsers and the data model).
# The sanitizer build compiles only what its tests need.
add_custom_target(asan_tests)

function(zyn_add_test)
  cmake_parse_arguments(T "ASAN" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} zyn_testmain)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${ZYN_TEST_DIR}")
  add_test(NAME ${T_NAME}
           COMMAND "${PROJECT_SOURCE_DIR}/tools/run-test" $<TARGET_FILE:${T_NAME}>
           WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
  set(labels unit)
  if(T_ASAN)
    list(APPEND labels asan)
    add_dependencies(asan_tests ${T_NAME})
  endif()
  set_tests_properties(${T_NAME} PROPERTIES LABELS "${labels}"
    ENVIRONMENT "ZYN_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/tests/data;ZYN_BUILD_DIR=${CMAKE_BINARY_DIR}")
endfunction()
