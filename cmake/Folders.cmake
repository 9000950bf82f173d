# Helpers for the per-folder CMakeLists files.

# vantrel_sources(<out-var> <dir>...) collects the .cpp files below each dir.
function(vantrel_sources out)
  set(result)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# vantrel_test_folder(<name> LIBS <lib>...) builds one GoogleTest executable
# from the .cpp files of the calling folder.
function(vantrel_test_folder name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(tests_${name} ${srcs})
  target_link_libraries(tests_${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(tests_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(tests_${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "VANTREL_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()
