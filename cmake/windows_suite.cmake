# Builds the Windows tree with mingw-w64 beside the native one and runs its
# unit tests and the end-to-end suite against tarvoc.exe under wine.
find_program(TARVOC_MINGW_CXX x86_64-w64-mingw32-g++-posix)
find_program(TARVOC_WINE wine64 PATHS /usr/lib/wine)
find_program(TARVOC_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine)
include(${CMAKE_CURRENT_LIST_DIR}/suite_switch.cmake)
tarvoc_suite_switch(windows_suite "${TARVOC_WINDOWS_SUITE}" "TARVOC_MINGW_CXX;TARVOC_WINE;TARVOC_WINESERVER"
  "The Windows suite" "g++-mingw-w64-x86-64-posix and wine64")
if(NOT windows_suite)
  return()
endif()

include(ExternalProject)
set(windows_dir ${CMAKE_BINARY_DIR}/windows)
ExternalProject_Add(windows_build
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${windows_dir}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-w64.cmake
    -DCMAKE_BUILD_TYPE=Release
    -DTARVOC_WERROR=${TARVOC_WERROR}
    -DTARVOC_GTEST_SOURCE=${TARVOC_GTEST_SOURCE}
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)
tarvoc_rebuild_on_change(windows_build)
add_dependencies(tarvoc_e2e_test windows_build)

# wine maps its shared data at fixed addresses; with the address space
# randomised, something else sits there now and then and a program never
# starts ("failed to map the shared user data", exit status 1). Every start
# under wine goes without randomisation (util-linux's setarch).
set(no_aslr setarch ${CMAKE_HOST_SYSTEM_PROCESSOR} -R)
string(REPLACE ";" " " no_aslr_sh "${no_aslr}")

# One wine prefix for the whole test run, made afresh: its first start is
# the slow part. The server of an earlier run may still be lingering on the
# old prefix, so it is stopped before the prefix is removed.
set(wine_prefix ${CMAKE_BINARY_DIR}/wineprefix)
set(wine_env "WINEPREFIX=${wine_prefix}" "WINEDEBUG=-all")
# The server is kept running for the whole run rather than restarted by the
# first test after each idle spell, and stopped at the end.
add_test(NAME windows.prefix COMMAND sh -c
  "'${TARVOC_WINESERVER}' -k 2>/dev/null; '${TARVOC_WINESERVER}' -w; rm -rf '${wine_prefix}' && mkdir '${wine_prefix}' && '${TARVOC_WINESERVER}' -p </dev/null >/dev/null 2>&1 && ${no_aslr_sh} '${TARVOC_WINE}' wineboot -i >/dev/null 2>&1")
set_tests_properties(windows.prefix PROPERTIES
  FIXTURES_SETUP wine_prefix ENVIRONMENT "${wine_env}")
add_test(NAME windows.prefix.stop COMMAND sh -c "'${TARVOC_WINESERVER}' -k; true")
set_tests_properties(windows.prefix.stop PROPERTIES
  FIXTURES_CLEANUP wine_prefix ENVIRONMENT "${wine_env}")

add_test(NAME windows.unit COMMAND ${no_aslr} ${TARVOC_WINE} ${windows_dir}/tarvoc_test.exe)
set_tests_properties(windows.unit PROPERTIES
  FIXTURES_REQUIRED wine_prefix ENVIRONMENT "${wine_env}")

target_compile_definitions(tarvoc_e2e_test PRIVATE
  TARVOC_WINDOWS_EXE_PATH="${windows_dir}/tarvoc.exe"
  TARVOC_WINDOWS_DUMP_EXE_PATH="${windows_dir}/tarvoc-dump.exe"
  TARVOC_WINDOWS_CHECK_EXE_PATH="${windows_dir}/tarvoc-check.exe"
  TARVOC_WINDOWS_IMPORT_EXE_PATH="${windows_dir}/tarvoc-import.exe"
  TARVOC_WINDOWS_HOLD_OPEN_PATH="${windows_dir}/hold_open.exe"
  TARVOC_WINDOWS_CONSOLE_PROBE_PATH="${windows_dir}/console_probe.exe"
  TARVOC_WINE_PATH="${TARVOC_WINE}"
  TARVOC_WINEPREFIX_PATH="${wine_prefix}")
gtest_discover_tests(tarvoc_e2e_test DISCOVERY_MODE PRE_TEST
  TEST_PREFIX "windows."
  EXTRA_ARGS --windows
  PROPERTIES FIXTURES_REQUIRED wine_prefix)

# The zip as shipped, unpacked and run.
add_test(NAME windows.zip COMMAND ${no_aslr} bash ${CMAKE_SOURCE_DIR}/tests/zip_test.sh
  ${windows_dir} ${TARVOC_WINE} ${CMAKE_SOURCE_DIR}/examples/french.txt)
set_tests_properties(windows.zip PROPERTIES
  FIXTURES_REQUIRED wine_prefix ENVIRONMENT "${wine_env}")
