# Reads one fenced code block of README.md at configure time, so that tests
# can build and run the README's examples exactly as they stand. A change to
# README.md configures the build again.
#
#   readme_code_block(<out-var> "<heading line>" <lang>)
#
# Sets <out-var> to the body of the first block fenced with ```<lang> after
# the line that starts with the heading.
function(readme_code_block out_var heading lang)
  set(readme ${PROJECT_SOURCE_DIR}/README.md)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme})
  file(READ ${readme} text)
  string(FIND "${text}" "\n${heading}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "README.md: no heading '${heading}'")
  endif()
  string(SUBSTRING "${text}" ${at} -1 text)
  set(fence "\n```${lang}\n")
  string(FIND "${text}" "${fence}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "README.md: no ```${lang} block after '${heading}'")
  endif()
  string(LENGTH "${fence}" fence_length)
  math(EXPR at "${at} + ${fence_length}")
  string(SUBSTRING "${text}" ${at} -1 text)
  string(FIND "${text}" "```" at)
  string(SUBSTRING "${text}" 0 ${at} block)
  set(${out_var} "${block}" PARENT_SCOPE)
endfunction()
