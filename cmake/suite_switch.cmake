# Resolves an ON/OFF/AUTO suite switch into `out`. AUTO turns the suite on
# when its tools were found, except that under CI it is always required; a
# required suite whose tools are missing stops the configure.
function(tarvoc_suite_switch out setting tools_found description install_hint)
  set(enabled ${setting})
  if(enabled STREQUAL "AUTO")
    if(DEFINED ENV{CI} OR tools_found)
      set(enabled ON)
    else()
      message(STATUS "${description} skipped: install ${install_hint}")
      set(enabled OFF)
    endif()
  endif()
  if(enabled AND NOT tools_found)
    message(FATAL_ERROR "${description} needs ${install_hint}")
  endif()
  set(${out} ${enabled} PARENT_SCOPE)
endfunction()
