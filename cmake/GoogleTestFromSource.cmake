# GoogleTest built from source, for a target that has no packaged build of it
# (the Windows cross-build). Debian's googletest package ships the source in
# /usr/src/googletest; the build defines the same GTest:: targets as the
# packaged library, so the test CMake code is the same on both platforms.
set(PLM_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest source tree")
if(NOT EXISTS ${PLM_GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest sources not found in ${PLM_GTEST_SOURCE_DIR} (Debian package googletest)")
endif()

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)

# Our warnings-as-errors is for our code: build the third-party sources
# without it, then restore the directory's options for our targets.
get_directory_property(plm_saved_compile_options COMPILE_OPTIONS)
set(plm_gtest_compile_options ${plm_saved_compile_options})
list(REMOVE_ITEM plm_gtest_compile_options -Werror)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${plm_gtest_compile_options}")
add_subdirectory(${PLM_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${plm_saved_compile_options}")
