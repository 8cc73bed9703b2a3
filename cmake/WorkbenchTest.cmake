include(GoogleTest)

# workbench_test(<name> SOURCES ... [LIBS ...] [SERIAL])
# A GoogleTest executable whose tests CTest lists at test time through Wine.
# SERIAL tests share the prefix's running stand-in processes, its running object
# table or the screen, so CTest never runs two of them at once.
function(workbench_test name)
  cmake_parse_arguments(T "SERIAL" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE workbench_options ${T_LIBS} GTest::gtest_main GTest::gmock)
  set(props TIMEOUT 300)
  if(T_SERIAL)
    list(APPEND props RESOURCE_LOCK wine_desktop)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    PROPERTIES ${props})
endfunction()
