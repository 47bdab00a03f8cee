# Writes one fenced code block of README.md to a file, so that a test can
# build and run the README's examples exactly as they stand.
#   cmake -DREADME=... -DHEADING=... -DLANG=c -DOUTPUT=... -P ExtractReadmeBlock.cmake
# Takes the first block fenced with ```LANG after the line that starts with
# HEADING. The output is rewritten only when it changes.
file(READ "${README}" text)
string(FIND "${text}" "\n${HEADING}" heading_at)
if(heading_at EQUAL -1)
  message(FATAL_ERROR "README: no heading '${HEADING}'")
endif()
string(SUBSTRING "${text}" ${heading_at} -1 text)
set(fence_open "\n```${LANG}\n")
string(FIND "${text}" "${fence_open}" open_at)
if(open_at EQUAL -1)
  message(FATAL_ERROR "README: no ```${LANG} block after '${HEADING}'")
endif()
string(LENGTH "${fence_open}" fence_length)
math(EXPR body_at "${open_at} + ${fence_length}")
string(SUBSTRING "${text}" ${body_at} -1 text)
string(FIND "${text}" "```" close_at)
string(SUBSTRING "${text}" 0 ${close_at} block)
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${block}" @ONLY)
