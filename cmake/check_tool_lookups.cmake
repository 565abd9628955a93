# Checks that the tests look for the programs they use (checking tools, servers, X servers) only
# through testsupport::FindTool (tests/support/tool_run.h), which fails a test for a missing one
# when the run needs every tool (VUSKAN_REQUIRE_TOOLS): a test that looked on its own would skip
# where the tool is missing and hide that in a green run.
#   cmake -DTESTS=<tests folder> -P check_tool_lookups.cmake
# Fails with one line per file and line that looks for a program another way.
cmake_minimum_required(VERSION 3.25)
if(NOT TESTS)
  message(FATAL_ERROR "usage: cmake -DTESTS=<tests folder> -P check_tool_lookups.cmake")
endif()
file(GLOB_RECURSE files RELATIVE "${TESTS}" "${TESTS}/*.cpp" "${TESTS}/*.h")
set(faults)
foreach(file IN LISTS files)
  if(file STREQUAL "support/tool_run.cpp")
    continue()
  endif()
  file(STRINGS "${TESTS}/${file}" lines REGEX "findExecutable")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(NOT line STREQUAL "")   # the rest of a line after a semicolon
      list(APPEND faults "${file}: ${line}")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Programs looked for other than through testsupport::FindTool:\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "${count} files: every program looked for through testsupport::FindTool")
