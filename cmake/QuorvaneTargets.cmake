# One place for the warnings and sanitizers every target of ours gets.

# Warnings are errors only where QUORVANE_WERROR asks for it (our own scripts
# and CI); a user's build with another compiler or build type still builds.
set(QUORVANE_WARNINGS
    -Wall -Wextra -Wpedantic
    -Wshadow -Wnon-virtual-dtor -Wcast-align -Wunused -Woverloaded-virtual
    -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
if(QUORVANE_WERROR)
  list(APPEND QUORVANE_WARNINGS -Werror)
endif()

if(QUORVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

function(quorvane_apply_warnings target)
  target_compile_options(${target} PRIVATE ${QUORVANE_WARNINGS})
endfunction()

# quorvane_library(<name> [SOURCES ...] [GLOB]): a static library of ours.
# With GLOB the library takes every .cpp of its folder.
function(quorvane_library name)
  cmake_parse_arguments(ARG "GLOB" "" "SOURCES" ${ARGN})
  set(sources ${ARG_SOURCES})
  if(ARG_GLOB)
    file(GLOB globbed CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(APPEND sources ${globbed})
  endif()
  add_library(${name} STATIC ${sources})
  quorvane_apply_warnings(${name})
endfunction()

# quorvane_folder_executable(<name> [LIBS ...]): an executable made of every
# .cpp of the calling folder, with our warnings.
function(quorvane_folder_executable name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  quorvane_apply_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

# quorvane_test(<name> [LIBS ...] [LABELS ...]): a GoogleTest executable of the
# calling folder, registered with CTest.
function(quorvane_test name)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS" ${ARGN})
  quorvane_folder_executable(${name} LIBS ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# quorvane_benchmark(<name> [LIBS ...]): a Google Benchmark executable of the
# calling folder.
function(quorvane_benchmark name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  quorvane_folder_executable(${name} LIBS ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# quorvane_add_subfolders([EXCEPT <folder>...]): adds every folder below the
# calling one that has a CMakeLists.txt, but those named.
function(quorvane_add_subfolders)
  cmake_parse_arguments(ARG "" "" "EXCEPT" ${ARGN})
  file(GLOB entries LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir ${entries})
    get_filename_component(folder ${dir} NAME)
    if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt AND NOT folder IN_LIST ARG_EXCEPT)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# quorvane_subsystem(<name> [LIBS ...]): the library of one folder of src/,
# made of every .cpp in it, seen by its users as <folder>/<header>.h.
function(quorvane_subsystem name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    quorvane_library(${name} SOURCES ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_link_libraries(${name} ${scope} ${ARG_LIBS})
endfunction()

# libFuzzer builds (clang only, a build folder of their own): every library
# is instrumented for coverage and sanitized; quorvane_fuzz_target links the
# fuzzer's driver into one harness. The targets are gathered in fuzz_targets.
if(QUORVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QUORVANE_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# quorvane_fuzz_target(<name> [LIBS ...]): <name>.cpp of the calling folder.
function(quorvane_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  quorvane_apply_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  if(NOT TARGET fuzz_targets)
    add_custom_target(fuzz_targets)
  endif()
  add_dependencies(fuzz_targets ${name})
endfunction()
