# kjkm_layer(NAME DIR <dir> [OBJECT] [DEPS ...])
# One target per source folder: every .cpp below DIR (but not in a sub-folder that is a
# layer of its own, listed in EXCLUDE) is compiled into it. New files need no CMake edit.
function(kjkm_layer name)
  cmake_parse_arguments(L "OBJECT" "DIR" "DEPS;EXCLUDE;PUBLIC_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${L_DIR}/*.cpp")
  foreach(ex IN LISTS L_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${L_DIR}/${ex}/")
  endforeach()
  if(NOT srcs)  # a layer that has no code yet still forms a valid target
    set(srcs ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${srcs} "// ${name} has no sources yet.\n")
  endif()
  if(L_OBJECT)
    add_library(${name} OBJECT ${srcs})
  else()
    add_library(${name} STATIC ${srcs})
  endif()
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:include>)
  target_link_libraries(${name} PUBLIC ${L_PUBLIC_DEPS} PRIVATE ${L_DEPS})
endfunction()

# kjkm_test(NAME DIR <dir> DEPS ...): one GoogleTest program per test folder.
function(kjkm_test name)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${T_DIR}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    KJKM_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KJKM_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Listed when ctest runs: which store cases exist depends on the PostgreSQL test server
  # named in ctest's environment (tests/support/store_cases.h).
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
                       PROPERTIES TIMEOUT 600)
endfunction()
