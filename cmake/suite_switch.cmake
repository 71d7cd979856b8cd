# Resolves an ON/OFF/AUTO suite switch into `out`. `tools` names the
# find_program results the suite needs. AUTO turns the suite on when they were
# all found, except that under CI it is always required; a required suite
# whose tools are missing stops the configure.
function(tarvoc_suite_switch out setting tools description install_hint)
  set(found TRUE)
  foreach(tool IN LISTS tools)
    if(NOT ${tool})
      set(found FALSE)
    endif()
  endforeach()
  set(enabled ${setting})
  if(enabled STREQUAL "AUTO")
    if(DEFINED ENV{CI} OR found)
      set(enabled ON)
    else()
      message(STATUS "${description} skipped: install ${install_hint}")
      set(enabled OFF)
    endif()
  endif()
  if(enabled AND NOT found)
    message(FATAL_ERROR "${description} needs ${install_hint}")
  endif()
  set(${out} ${enabled} PARENT_SCOPE)
endfunction()

# Makes the nested tree `target` (an ExternalProject) build again when a file
# it builds from changes, and not otherwise.
function(tarvoc_rebuild_on_change target)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/Compiler/*.cpp ${CMAKE_SOURCE_DIR}/Compiler/*.h
    ${CMAKE_SOURCE_DIR}/Compiler/*.rc ${CMAKE_SOURCE_DIR}/Compiler/*.manifest
    ${CMAKE_SOURCE_DIR}/fuzz/*.cpp ${CMAKE_SOURCE_DIR}/cmake/*.cmake
    ${CMAKE_SOURCE_DIR}/tests/*.cpp ${CMAKE_SOURCE_DIR}/doc/*.1)
  ExternalProject_Add_StepDependencies(${target} build ${sources}
    ${CMAKE_SOURCE_DIR}/CMakeLists.txt)
endfunction()
