# Checks that no compile line of the build holds the clone's source or build folder where the
# compiler cache keeps it: ccache makes a path below its base folder (the source folder, which
# holds build/) relative when it is an argument of its own or follows an option that takes a
# path (-I, -isystem, -o, ...), and the prefix maps name the folder only to take it out of what
# is compiled. Anywhere else (a macro's value, another option's) the folder stays in the key of
# the compilation, which then differs in every clone and misses the cache in a new folder.
#   cmake -DCOMMANDS=<build>/compile_commands.json -DSOURCE=<source folder> -DBUILD=<build folder>
#         -P check_compile_lines.cmake
# Fails with one line per compile line and argument found.
if(NOT COMMANDS OR NOT SOURCE OR NOT BUILD)
  message(FATAL_ERROR "usage: cmake -DCOMMANDS=<compile_commands.json> -DSOURCE=<folder> -DBUILD=<folder> -P check_compile_lines.cmake")
endif()
if(NOT EXISTS "${COMMANDS}")
  message(FATAL_ERROR "${COMMANDS} is missing: configure the build with CMAKE_EXPORT_COMPILE_COMMANDS")
endif()

# The options after which (joined or as the next argument) ccache takes a path.
set(path_options -I -isystem -iquote -idirafter -include -imacros -o -MF -MT -MQ -c)
set(kept_options -fdebug-prefix-map= -fmacro-prefix-map= -ffile-prefix-map=)

# Sets <out> to TRUE when <argument> names <folder> (<folder_pattern> as a regular expression) in a
# place ccache does not make relative.
function(holds_folder argument folder folder_pattern out)
  set(${out} FALSE PARENT_SCOPE)
  string(FIND "${argument}" "${folder}" at)
  if(at EQUAL -1 OR NOT argument MATCHES "${folder_pattern}([/\"'=:;, ]|$)")
    return()
  endif()
  set(path "${argument}")
  foreach(option IN LISTS path_options kept_options)
    string(FIND "${argument}" "${option}/" at_option)
    if(at_option EQUAL 0)
      string(LENGTH "${option}" length)
      string(SUBSTRING "${argument}" ${length} -1 path)
      break()
    endif()
  endforeach()
  if(NOT path STREQUAL folder AND NOT path MATCHES "^${folder_pattern}/")
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" build_pattern "${BUILD}")
string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" source_pattern "${SOURCE}")
file(STRINGS "${COMMANDS}" lines REGEX "^  \"command\": ")
set(faults)
set(count 0)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^  \"command\": \"(.*)\",?$")
    continue()
  endif()
  # The JSON string's escapes, then the shell's words.
  string(REPLACE "\\\\" "\\" command "${CMAKE_MATCH_1}")
  string(REPLACE "\\\"" "\"" command "${command}")
  separate_arguments(arguments UNIX_COMMAND "${command}")
  math(EXPR count "${count} + 1")
  set(object "")
  foreach(argument IN LISTS arguments)
    if(previous STREQUAL "-o")
      set(object "${argument}")
    endif()
    set(previous "${argument}")
  endforeach()
  foreach(argument IN LISTS arguments)
    holds_folder("${argument}" "${BUILD}" "${build_pattern}" held_build)
    holds_folder("${argument}" "${SOURCE}" "${source_pattern}" held_source)
    if(held_build OR held_source)
      list(APPEND faults "${object}: ${argument}")
    endif()
  endforeach()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${COMMANDS} holds no compile line")
endif()
if(faults)
  list(REMOVE_DUPLICATES faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Compile lines that hold the clone's folder where the compiler cache keeps it "
                      "(every new clone misses the cache there):\n  ${text}")
endif()
message(STATUS "${count} compile lines: none holds ${SOURCE} or ${BUILD} but as a path ccache makes relative")
