# add_host_library(<name> CORE <core> CORE_SOURCES <src>... [SOURCES <src>...] DEFINE <macro>)
#
# A library that a host loads, built in two steps: the modules are compiled
# once into the object library <core>, which the tests link as well, so that
# they run the very code that ships; the shared library <name> is made of
# those objects and the SOURCES that only it has. Everything is compiled with
# hidden visibility, so a host sees only what the export macro marks; <macro>
# tells the headers that the library itself is being built (dllexport rather
# than dllimport on Windows). On Windows the DLL has no "lib" prefix.
function(add_host_library name)
  cmake_parse_arguments(ARG "" "CORE;DEFINE" "CORE_SOURCES;SOURCES" ${ARGN})

  add_library(${ARG_CORE} OBJECT ${ARG_CORE_SOURCES})
  target_include_directories(${ARG_CORE} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${ARG_CORE} PUBLIC ${ARG_DEFINE})
  set_target_properties(${ARG_CORE} PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

  add_library(${name} SHARED $<TARGET_OBJECTS:${ARG_CORE}> ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINE})
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(WIN32)
    set_target_properties(${name} PROPERTIES PREFIX "")
  endif()
endfunction()
