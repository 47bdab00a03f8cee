# Fails unless the DLL given in DLL imports only the Windows system DLLs that a
# statically linked MinGW-w64 build needs. Run with cmake -P; OBJDUMP names the
# target's objdump.
cmake_minimum_required(VERSION 3.16)

set(allowed kernel32.dll msvcrt.dll)

execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} -p ${DLL} failed")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
if(NOT lines)
  message(FATAL_ERROR "no imports found in ${DLL}")
endif()
foreach(line IN LISTS lines)
  string(REPLACE "DLL Name: " "" name "${line}")
  string(TOLOWER "${name}" lower)
  if(NOT lower IN_LIST allowed)
    message(FATAL_ERROR "${DLL} imports ${name}; only ${allowed} are expected")
  endif()
  message(STATUS "imports ${name}")
endforeach()
