# Fails and interrupts each file-system call that a tarvoc run makes after
# reading its list, with strace's fault injection. Label "faults": run it
# alone with `ctest --preset default -L faults`.
find_program(TARVOC_STRACE strace)
include(${CMAKE_CURRENT_LIST_DIR}/suite_switch.cmake)
tarvoc_suite_switch(fault_suite "${TARVOC_FAULT_SUITE}" "TARVOC_STRACE"
  "The fault injection sweep" "strace")
if(NOT fault_suite)
  return()
endif()
add_test(NAME faults.sweep
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/fault_sweep.sh $<TARGET_FILE:tarvoc>)
set_tests_properties(faults.sweep PROPERTIES LABELS faults)
add_test(NAME faults.import
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/import_faults.sh $<TARGET_FILE:tarvoc-import>)
set_tests_properties(faults.import PROPERTIES LABELS faults)
add_test(NAME faults.report-writes
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/report_writes.sh $<TARGET_FILE:tarvoc>)
set_tests_properties(faults.report-writes PROPERTIES LABELS faults)
