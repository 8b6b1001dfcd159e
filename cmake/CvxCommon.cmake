# Shared compile settings and helpers for every target of the project.

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

if(CVX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzzing build (clang only): every target gets the coverage instrumentation
# of libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer; the
# harnesses in fuzz/ link the fuzzer itself. Build them with cvx_fuzzers.
option(CVX_FUZZ "Build the libFuzzer harnesses (clang)" OFF)
if(CVX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "CVX_FUZZ needs clang (CXX=clang++)")
  endif()
  if(CVX_SANITIZE OR CVX_TSAN)
    message(FATAL_ERROR "CVX_FUZZ brings its own sanitizers")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# ThreadSanitizer build for the tests labelled "tsan" (threads of the driver).
# Build only their programs with the target cvx_tsan_tests.
option(CVX_TSAN "Build with ThreadSanitizer" OFF)
if(CVX_TSAN)
  if(CVX_SANITIZE)
    message(FATAL_ERROR "CVX_TSAN and CVX_SANITIZE cannot be combined")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(NOT TARGET cvx_tsan_tests)
  add_custom_target(cvx_tsan_tests)
endif()

# Time limits: a test that hangs fails within minutes, not at the end of the
# whole run. Every test gets CVX_TEST_TIMEOUT seconds unless
# cvx_test_timeout() gives it more; the sanitizer builds run about three
# times slower and scale every limit.
set(CVX_TEST_TIMEOUT 150 CACHE STRING "Seconds a test may run before CTest stops it")
if(CVX_SANITIZE OR CVX_TSAN)
  set(CVX_TEST_TIMEOUT_SCALE 3)
else()
  set(CVX_TEST_TIMEOUT_SCALE 1)
endif()

# cvx_test_timeout(<seconds> <test>...)
# The limit of tests registered with add_test in the calling folder, scaled
# in the sanitizer builds.
function(cvx_test_timeout seconds)
  math(EXPR limit "${seconds} * ${CVX_TEST_TIMEOUT_SCALE}")
  set_tests_properties(${ARGN} PROPERTIES TIMEOUT ${limit})
endfunction()

# cvx_shared_library(<target> OUTPUT <file stem> MAP <version script>)
# A library that exports only what its linker version script names.
function(cvx_shared_library target)
  cmake_parse_arguments(ARG "" "OUTPUT;PREFIX;MAP" "" ${ARGN})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME "${ARG_OUTPUT}"
    PREFIX "${ARG_PREFIX}"
    SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY "${CVX_FRAMEWORKS_DIR}"
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS "${ARG_MAP}")
  target_link_options(${target} PRIVATE
    "-Wl,--version-script=${ARG_MAP}" "-Wl,--no-undefined")
endfunction()

# cvx_test(<name> SOURCES ... LIBS ... [LABELS ...] [ENV ...])
# One GoogleTest program; every test case becomes its own CTest entry and
# runs in its own process, within the default time limit.
function(cvx_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main ${ARG_LIBS})
  # The tests' own code is compiled without optimisation: it is a large share
  # of the build's time, and the code under test comes optimised from its
  # libraries.
  target_compile_options(${name} PRIVATE -O0)
  target_compile_definitions(${name} PRIVATE CVX_STAGE_DIR="${CVX_STAGE_DIR}")
  # The ThreadSanitizer build registers only the thread tests; the others stay
  # declared (callers may add to them) but are neither built nor run.
  if(CVX_TSAN AND NOT "tsan" IN_LIST ARG_LABELS)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    return()
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
  # Environment and labels are set by a script that ctest runs after the
  # discovery: handing list-valued properties through gtest_discover_tests
  # loses their separators (and with them every property that follows).
  set(env "QT_QPA_PLATFORM=offscreen" "CVX_STAGE_DIR=${CVX_STAGE_DIR}" ${ARG_ENV})
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
  math(EXPR limit "${CVX_TEST_TIMEOUT} * ${CVX_TEST_TIMEOUT_SCALE}")
  string(CONCAT content "if(${name}_TESTS)\n"
      "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${env}\" TIMEOUT ${limit})\n")
  if(ARG_LABELS)
    string(APPEND content
           "  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${ARG_LABELS}\")\n")
    if("tsan" IN_LIST ARG_LABELS)
      add_dependencies(cvx_tsan_tests ${name})
    endif()
  endif()
  string(APPEND content "endif()\n")
  # GENERATE, so ENV entries may name target files.
  file(GENERATE OUTPUT "${script}" CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# cvx_export_test(<library target> <list file>)
# The library exports exactly the names in the list file.
function(cvx_export_test target listfile)
  add_test(NAME ${target}.exports
           COMMAND ${CMAKE_COMMAND} -DLIB=$<TARGET_FILE:${target}>
                   -DEXPECTED=${listfile} -P ${PROJECT_SOURCE_DIR}/cmake/CheckExports.cmake)
  cvx_test_timeout(${CVX_TEST_TIMEOUT} ${target}.exports)
endfunction()

# cvx_precompile_headers()
# Gives every C++ target of the tree with at least five source files the
# precompiled headers of cmake/Precompiled.h (with GoogleTest in programs that
# link it). Called once, after every target exists. Builds without them with
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON.
function(cvx_precompile_headers)
  set(folders "${PROJECT_SOURCE_DIR}")
  while(folders)
    list(POP_FRONT folders folder)
    get_property(children DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${children})
    get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|STATIC_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        continue()
      endif()
      get_target_property(sources ${target} SOURCES)
      list(FILTER sources INCLUDE REGEX "\\.cpp$")
      list(LENGTH sources count)
      if(count LESS 5)
        continue()
      endif()
      get_target_property(libs ${target} LINK_LIBRARIES)
      if(libs AND "GTest::gtest" IN_LIST libs)
        target_compile_definitions(${target} PRIVATE CVX_PRECOMPILE_GTEST)
      endif()
      target_precompile_headers(${target} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/Precompiled.h")
    endforeach()
  endwhile()
endfunction()
