# Fails each allocation of a run in turn, through a preloaded library, for
# the three programs. Label "allocations": run it alone with
# `ctest --preset default -L allocations`. Linux only: the library stands in
# for glibc's allocator.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR TARVOC_SANITIZE OR TARVOC_FUZZ)
  return()
endif()
add_library(fail_alloc MODULE ${CMAKE_SOURCE_DIR}/tests/fail_alloc.cpp)
add_test(NAME allocations.sweep
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/alloc_sweep.sh $<TARGET_FILE:tarvoc>
    $<TARGET_FILE:tarvoc-check> $<TARGET_FILE:tarvoc-dump> $<TARGET_FILE:fail_alloc>)
set_tests_properties(allocations.sweep PROPERTIES LABELS allocations SKIP_RETURN_CODE 77)
