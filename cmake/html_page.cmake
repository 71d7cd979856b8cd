# Renders the manual page PAGE as HTML into OUT with mandoc (MANDOC), its
# mentions of the three programs' pages linked to their HTML beside it.
execute_process(COMMAND ${MANDOC} -T html ${PAGE} OUTPUT_VARIABLE html RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "mandoc failed on ${PAGE}")
endif()
string(REGEX REPLACE "<b>(tarvoc(-check|-dump)?)</b>\\(1\\)" "<a href=\"\\1.html\"><b>\\1</b>(1)</a>"
  html "${html}")
file(WRITE ${OUT} "${html}")
