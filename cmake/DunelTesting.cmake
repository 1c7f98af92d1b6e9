# dunel_add_test(<name> SOURCES <files...> LIBS <targets...> [TIMEOUT <seconds>])
# One GoogleTest executable whose cases CTest lists one by one. Every test runs headless with a pinned
# locale and time zone, and with its own empty configuration and runtime folders. A case may take 300 s
# unless TIMEOUT allows more.
function(dunel_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    DUNEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    DUNEL_PROGRAM_DIR="${DUNEL_PROGRAM_DIR}")
  set(test_home ${CMAKE_BINARY_DIR}/test-home/${name})
  file(MAKE_DIRECTORY ${test_home}/config ${test_home}/runtime)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      TIMEOUT ${ARG_TIMEOUT}
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;TZ=UTC;XDG_CONFIG_HOME=${test_home}/config;XDG_RUNTIME_DIR=${test_home}/runtime")
endfunction()
