include(GoogleTest)

# workbench_test(<name> SOURCES ... [LIBS ...] [SERIAL] [LOCK <resource>])
# A GoogleTest executable whose tests CTest lists at test time through Wine.
# SERIAL tests use the prefix's stand-in processes, its running object table, the
# clipboard or the screen: CTest runs each of them alone, with no other test beside it,
# since even a quick unit test starting beside them can slow a cross-process call past
# a test's patience.
# LOCK: the tests of the executable share a resource (a registration in the prefix)
# and run one at a time, though beside other tests.
function(workbench_test name)
  cmake_parse_arguments(T "SERIAL" "LOCK" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE workbench_options ${T_LIBS} GTest::gtest_main GTest::gmock)
  set(props TIMEOUT 300)
  if(T_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  if(T_LOCK)
    list(APPEND props RESOURCE_LOCK ${T_LOCK})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    PROPERTIES ${props})
endfunction()
