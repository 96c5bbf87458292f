# Helpers that keep each folder's CMakeLists.txt to a line or two.

set(TREVANTO_WARNINGS -Wall -Wextra -Werror)

# trevanto_module(NAME [DEPS target...] [WRAPS target...])
# A static library of every .cpp below the calling folder, included as "layer/folder/File.h".
# DEPS are the modules its headers build on, passed on to whoever uses it. WRAPS are the
# third-party libraries it hides behind its own API: linked PRIVATE, so their include paths stay
# here and a layer above cannot include them (scripts/check-layers checks the compile commands).
function(trevanto_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;WRAPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_compile_options(${name} PRIVATE ${TREVANTO_WARNINGS})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_WRAPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# trevanto_tests(NAME [DEPS target...])
# One GoogleTest program of every .cpp in the calling folder, each test registered with CTest.
# Every program links tests/support, the one set of fixtures and helpers the tests share.
function(trevanto_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a test folder being started
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${TREVANTO_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    TREVANTO_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TREVANTO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# trevanto_bench(NAME [DEPS target...])
# One Google Benchmark program of every .cpp in the calling folder; scripts/bench runs them all.
function(trevanto_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${TREVANTO_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
