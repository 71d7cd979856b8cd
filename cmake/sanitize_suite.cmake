# Builds a second tree with clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# runs the unit and end-to-end suites there, and runs each libFuzzer target
# for TARVOC_FUZZ_SECONDS on its committed seeds.
find_program(TARVOC_CLANGXX NAMES clang++)
include(${CMAKE_CURRENT_LIST_DIR}/suite_switch.cmake)
tarvoc_suite_switch(sanitize_suite "${TARVOC_SANITIZE_SUITE}" "TARVOC_CLANGXX"
  "The sanitizer and fuzz suite" "clang and its libclang-rt-N-dev")
if(NOT sanitize_suite)
  return()
endif()

include(ExternalProject)
# A clang tree of this project with the options in ARGN, built with the main
# tree and without the suites that need other tools.
function(tarvoc_clang_tree target dir)
  ExternalProject_Add(${target}
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${dir}
    CMAKE_ARGS
      -DCMAKE_CXX_COMPILER=${TARVOC_CLANGXX}
      -DCMAKE_BUILD_TYPE=RelWithDebInfo
      -DTARVOC_WERROR=${TARVOC_WERROR}
      ${ARGN}
      -DTARVOC_WINDOWS_SUITE=OFF
      -DTARVOC_SANITIZE_SUITE=OFF
      -DTARVOC_FAULT_SUITE=OFF
      -DTARVOC_SHIPPED_SUITE=OFF
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
  tarvoc_rebuild_on_change(${target})
  add_dependencies(tarvoc_e2e_test ${target})
endfunction()

set(sanitize_dir ${CMAKE_BINARY_DIR}/sanitize)
tarvoc_clang_tree(sanitize_build ${sanitize_dir} -DTARVOC_SANITIZE=ON -DTARVOC_FUZZ=ON)
set(sanitize_env
  "ASAN_OPTIONS=abort_on_error=0:detect_leaks=1"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
add_test(NAME sanitize.unit COMMAND ${sanitize_dir}/tarvoc_test)
add_test(NAME sanitize.e2e COMMAND ${sanitize_dir}/tarvoc_e2e_test)
set_tests_properties(sanitize.unit sanitize.e2e PROPERTIES
  ENVIRONMENT "${sanitize_env}")

# New inputs go to the build tree's corpus; the committed seeds are read only.
# libFuzzer's report shows only when a target fails. Each target runs for
# TARVOC_FUZZ_SECONDS (60 when unset), read as the test starts, and is
# stopped at ten times that; ctest's own limit stays out of the way.
foreach(name word_list word_table export zip_archive workbook_xml)
  set(work ${CMAKE_BINARY_DIR}/fuzz/${name})
  add_test(NAME fuzz.${name} COMMAND sh -c
    "s=\${TARVOC_FUZZ_SECONDS:-60}; mkdir -p '${work}/corpus' && exec timeout $((s * 10)) '${sanitize_dir}/fuzz_${name}' -max_total_time=$s -print_final_stats=1 -artifact_prefix='${work}/' '${work}/corpus' '${CMAKE_SOURCE_DIR}/fuzz/seeds/${name}'")
  set_tests_properties(fuzz.${name} PROPERTIES
    ENVIRONMENT "${sanitize_env}" TIMEOUT 86400)
endforeach()
