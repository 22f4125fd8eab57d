# Small helpers shared by every layer's CMakeLists.

# rummy_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS label]) (one label, e.g. slow for the
# long runs; ctest matches labels as regular expressions)
# One GoogleTest executable, its cases registered with CTest one by one.
function(rummy_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(${name} ${T_SOURCES} ${RUMMY_SOURCE_DIR}/tests/TestHome.cpp)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    RUMMY_SOURCE_DIR="${RUMMY_SOURCE_DIR}" RUMMY_ASSETS_DIR="${RUMMY_ASSETS_DIR}"
    RUMMY_TEST_HOME="${CMAKE_BINARY_DIR}/test-home")
  set(props "")
  if(T_LABELS)
    set(props PROPERTIES LABELS "${T_LABELS}")
  endif()
  # NO_PRETTY_VALUES: parameterised cases are named by their index (or their name generator),
  # not by a byte dump of the value, which holds pointers and changes from build to build.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES ${props})
endfunction()

# Adds tests/<layer> when that layer is built.
function(rummy_layer_tests)
  foreach(layer IN LISTS ARGN)
    if(layer IN_LIST RUMMY_COMPONENTS AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${layer}/CMakeLists.txt")
      add_subdirectory(${layer})
    endif()
  endforeach()
endfunction()

# rummy_fast_allocator(target...): the programs (the game, its tools and benchmarks) allocate
# through tcmalloc's thread-caching malloc, several times cheaper than the C library's for the
# many small objects a table makes and drops every turn. Sanitizer builds keep their own
# allocator, and a machine without the library builds with the C library's (with a warning).
option(RUMMY_FAST_ALLOCATOR "Link the programs with tcmalloc (libgoogle-perftools-dev)" ON)
function(rummy_fast_allocator)
  if(RUMMY_SANITIZE OR NOT RUMMY_FAST_ALLOCATOR)
    return()
  endif()
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(RUMMY_TCMALLOC QUIET IMPORTED_TARGET GLOBAL libtcmalloc_minimal)
  endif()
  if(NOT RUMMY_TCMALLOC_FOUND)
    message(WARNING "tcmalloc (libgoogle-perftools-dev) not found: the programs use the C library's malloc")
    return()
  endif()
  foreach(target IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE PkgConfig::RUMMY_TCMALLOC)
  endforeach()
endfunction()
