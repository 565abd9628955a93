# Checks that the tests look for the programs they use (checking tools, servers, X servers) only
# through testsupport::FindTool (tests/support/tool_run.h), which fails a test for a missing one
# when the run needs every tool (VUSKAN_REQUIRE_TOOLS), and that they run them only once looked
# for: a test that looked on its own, or ran a program without looking, would skip or fail where
# the program is missing without naming it, and hide that in a green run.
#   cmake -DTESTS=<tests folder> -P check_tool_lookups.cmake
# Fails with one line per file and fault:
#   - a program looked for other than through FindTool (QStandardPaths::findExecutable);
#   - a program named by a fixed path (/usr/bin/..., /bin/..., /usr/sbin/...; the shell /bin/sh
#     aside), which no lookup finds missing;
#   - a process started by a literal name other than through RunTool (QProcess's start, execute,
#     startDetached);
#   - a program handed to RunTool or RunToolIn by its name that no file of the test's folder looks
#     for (FindTool("name"), VUSKAN_NEEDS_TOOLS(..., "name", ...), MissingTool({...})); for the
#     shared helpers of support/, no file of the tests. RunTool itself fails a test that runs a
#     program by its name before looking for it, on every machine.
cmake_minimum_required(VERSION 3.25)
if(NOT TESTS)
  message(FATAL_ERROR "usage: cmake -DTESTS=<tests folder> -P check_tool_lookups.cmake")
endif()
file(GLOB_RECURSE files RELATIVE "${TESTS}" "${TESTS}/*.cpp" "${TESTS}/*.h")
# The samples of the check's own test hold its faults on purpose; tool_run.h and tool_run.cpp are
# where programs are looked for and run (the header's example names programs no test looks for).
list(FILTER files EXCLUDE REGEX "^build_checks/tool_lookups_sample/|^support/tool_run\\.(h|cpp)$")

set(quoted "\"([^\"]*)\"")
# The names a text looks for, into <out>.
function(looked_for text out)
  set(names)
  string(REGEX MATCHALL "FindTool\\([ \t\r\n]*${quoted}" calls "${text}")
  string(REGEX MATCHALL "(VUSKAN_NEEDS_TOOLS\\(|MissingTool\\([ \t\r\n]*\\{)[^)}]*" lists "${text}")
  foreach(call IN LISTS calls lists)
    string(REGEX MATCHALL "${quoted}" literals "${call}")
    foreach(literal IN LISTS literals)
      string(REGEX REPLACE "^\"(.*)\"$" "\\1" name "${literal}")
      list(APPEND names "${name}")
    endforeach()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# The names looked for by each folder's files, and by every file.
set(everywhere)
foreach(file IN LISTS files)
  file(READ "${TESTS}/${file}" text)
  looked_for("${text}" names)
  string(REGEX REPLACE "/.*" "" folder "${file}")
  list(APPEND looked_${folder} ${names})
  list(APPEND everywhere ${names})
endforeach()

set(faults)
foreach(file IN LISTS files)
  file(READ "${TESTS}/${file}" text)
  string(REGEX REPLACE "/.*" "" folder "${file}")
  if(folder STREQUAL "support")
    set(known ${everywhere})
  else()
    set(known ${looked_${folder}})
  endif()
  if(text MATCHES "findExecutable")
    list(APPEND faults "${file}: looks for a program with findExecutable")
  endif()
  # A path given to FindTool is looked for: a missing one skips or fails the test, naming it.
  string(REGEX REPLACE "FindTool\\([ \t\r\n]*${quoted}" "" unlooked "${text}")
  string(REGEX MATCHALL "\"/(usr/)?(local/)?s?bin/[^\"]+\"" paths "${unlooked}")
  list(REMOVE_ITEM paths "\"/bin/sh\"")
  foreach(path IN LISTS paths)
    list(APPEND faults "${file}: names the program ${path} by a fixed path")
  endforeach()
  string(REGEX MATCHALL "(\\.start|::execute|startDetached)\\([ \t\r\n]*${quoted}" started "${text}")
  foreach(start IN LISTS started)
    list(APPEND faults "${file}: starts a process by a literal name (${start})")
  endforeach()
  string(REGEX MATCHALL "RunTool\\([ \t\r\n]*${quoted}" runs "${text}")
  string(REGEX MATCHALL "RunToolIn\\([^,;]*,[ \t\r\n]*${quoted}" runs_in "${text}")
  foreach(run IN LISTS runs runs_in)
    string(REGEX REPLACE ".*\"(.*)\"$" "\\1" name "${run}")
    if(name MATCHES "/")
      if(NOT "\"${name}\"" IN_LIST paths)   # else named above
        list(APPEND faults "${file}: runs ${name} by a fixed path")
      endif()
    elseif(NOT name IN_LIST known)
      if(folder STREQUAL "support")
        list(APPEND faults "${file}: runs ${name} by its name, and no test looks for it")
      else()
        list(APPEND faults "${file}: runs ${name} by its name, and no file of ${folder}/ looks for it")
      endif()
    endif()
  endforeach()
endforeach()
if(faults)
  list(REMOVE_DUPLICATES faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Programs looked for other than through testsupport::FindTool, or run unlooked for:\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "${count} files: every program looked for through testsupport::FindTool")
