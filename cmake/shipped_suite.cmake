# Lints the manual pages and tests what is shipped: the installed tree, the
# .tar.gz and the Debian package (tests/package_test.sh).
find_program(TARVOC_MANDOC mandoc)
find_program(TARVOC_LINTIAN lintian)
find_program(TARVOC_SHLIBDEPS dpkg-shlibdeps)
find_program(TARVOC_MAN man)
include(${CMAKE_CURRENT_LIST_DIR}/suite_switch.cmake)
tarvoc_suite_switch(shipped_suite "${TARVOC_SHIPPED_SUITE}"
  "TARVOC_MANDOC;TARVOC_LINTIAN;TARVOC_SHLIBDEPS;TARVOC_MAN"
  "The shipped-files suite" "mandoc, lintian, dpkg-dev and man-db")
if(NOT shipped_suite)
  return()
endif()
add_test(NAME shipped.man-lint COMMAND ${TARVOC_MANDOC} -T lint -W warning
  ${CMAKE_SOURCE_DIR}/doc/tarvoc.1 ${CMAKE_SOURCE_DIR}/doc/tarvoc-dump.1
  ${CMAKE_SOURCE_DIR}/doc/tarvoc-check.1 ${CMAKE_SOURCE_DIR}/doc/tarvoc-import.1)
add_test(NAME shipped.packages
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package_test.sh ${CMAKE_BINARY_DIR})
