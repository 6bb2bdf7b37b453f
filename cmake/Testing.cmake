if(VOXKIT_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

# add_gtest(name SOURCES ... LIBS ...): a GoogleTest binary, its cases run by
# ctest. A case that reads the error log points it at a folder of its own
# (utility_detail::setErrorLogFolder).
function(add_gtest name)
  cmake_parse_arguments(GT "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${GT_SOURCES})
  target_link_libraries(${name} PRIVATE ${GT_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# add_octave_test(name script.m): runs the script in a fresh octave-cli with the
# built modules and the shared test helpers on the path; an error fails it.
function(add_octave_test name script)
  add_test(NAME ${name}
    COMMAND ${CMAKE_SOURCE_DIR}/tests/octave/run_octave_test.sh
            ${OCTAVE_CLI} ${MEX_OUTPUT_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${script})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600 LABELS octave)
endfunction()
