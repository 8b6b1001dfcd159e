# Shared compile settings and helpers for every target of the project.

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

if(CVX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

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

# cvx_test(<name> SOURCES ... LIBS ... [LABELS ...])
# One GoogleTest program; every test case becomes its own CTest entry and
# runs in its own process.
function(cvx_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main ${ARG_LIBS})
  # gtest_discover_tests loses escaped semicolons, so ENVIRONMENT holds one
  # entry only; the staged tree's place reaches tests as a compile definition.
  target_compile_definitions(${name} PRIVATE CVX_STAGE_DIR="${CVX_STAGE_DIR}")
  set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
endfunction()

# cvx_export_test(<library target> <list file>)
# The library exports exactly the names in the list file.
function(cvx_export_test target listfile)
  add_test(NAME ${target}.exports
           COMMAND ${CMAKE_COMMAND} -DLIB=$<TARGET_FILE:${target}>
                   -DEXPECTED=${listfile} -P ${PROJECT_SOURCE_DIR}/cmake/CheckExports.cmake)
endfunction()
