# Our own targets call this; third-party headers come in as system includes.
function(glimmerlot_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(GLIMMERLOT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(GLIMMERLOT_SANITIZE)
    # GCC 12 reports std::variant members as maybe-uninitialized once the
    # sanitizers instrument them; the dev build keeps the warning.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()

# A test executable from the given sources, linked to GoogleTest and the given
# libraries, with every case registered with CTest (ENVIRONMENT: extra
# variables for its cases).
function(glimmerlot_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  glimmerlot_warnings(${name})
  if(T_ENVIRONMENT)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 120 ENVIRONMENT "${T_ENVIRONMENT}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  endif()
endfunction()
