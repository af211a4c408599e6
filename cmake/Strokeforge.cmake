# Shared build rules: every target of ours gets the same language level, warnings and
# precompiled headers, so a module's CMakeLists only lists its files and what it links.

set(SF_COMMON_PCH
  <algorithm> <array> <cstdint> <functional> <memory> <optional> <string> <string_view>
  <unordered_map> <utility> <vector>)

function(sf_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic ${SF_PLATFORM_WARNING_OPTIONS})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports std::string inlining as out-of-bounds access at -O2 and up (false positives).
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
  endif()
  if(SF_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PUBLIC GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)
endfunction()

# One precompiled header per kind of target, built once and reused by every target of that kind
# (a header of its own per target cost a quarter of the build's time and gigabytes of disk).
function(sf_pch_holder holder)
  if(TARGET ${holder})
    return()
  endif()
  set(source ${PROJECT_BINARY_DIR}/${holder}.cpp)
  # Written only when its text changes, so a configure does not make it (and what uses it) stale.
  file(CONFIGURE OUTPUT ${source} CONTENT "// Only here to own the shared precompiled header.\n")
  add_library(${holder} OBJECT ${source})
  target_precompile_headers(${holder} PRIVATE ${ARGN})
  sf_defaults(${holder})
endfunction()

# A target's files are compiled as one unit: each file's own start-up (the shared header, the
# templates every file instantiates again) was a third of the build's compile time. Their
# file-local names therefore share one namespace: give helpers, constants and tables names of their
# own. A type from an unnamed namespace inside another is right here; GCC's warning about it
# assumes each file is its own unit.
function(sf_one_unit target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# sf_library(NAME SOURCES ... DEPS ...): a static library of one engine or game module.
function(sf_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  sf_one_unit(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  sf_pch_holder(sf_pch_library ${SF_COMMON_PCH} <nlohmann/json.hpp> <glm/glm.hpp>)
  target_precompile_headers(${name} REUSE_FROM sf_pch_library)
  sf_defaults(${name})
endfunction()

# sf_test(NAME SOURCES ... DEPS ...): one GoogleTest executable; each case becomes a ctest test.
function(sf_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  sf_one_unit(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  sf_pch_holder(sf_pch_test ${SF_COMMON_PCH} <nlohmann/json.hpp> <glm/glm.hpp> <gtest/gtest.h>)
  target_link_libraries(sf_pch_test PRIVATE GTest::gtest)
  target_precompile_headers(${name} REUSE_FROM sf_pch_test)
  sf_defaults(${name})
  # A test's own code only sets up and checks; the code under test keeps the build's optimisation.
  # Unoptimised, the tests compile in half the time (they were half of the whole build's). The
  # shared header must be built the same way to be usable.
  target_compile_options(sf_pch_test PRIVATE -O0)
  target_compile_options(${name} PRIVATE -O0)
  # The window tests draw offscreen whoever runs ctest: the game takes that driver only when asked.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT SDL_VIDEODRIVER=offscreen)
endfunction()

# sf_bench(NAME SOURCES ... DEPS ...): a Google Benchmark executable (built by the tests, run by hand).
function(sf_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  sf_pch_holder(sf_pch_library ${SF_COMMON_PCH} <nlohmann/json.hpp> <glm/glm.hpp>)
  target_precompile_headers(${name} REUSE_FROM sf_pch_library)
  sf_defaults(${name})
endfunction()
