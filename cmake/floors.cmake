# A library's floors, read the same way by the include checks (check_floors.cmake,
# check_compiled_floors.cmake) and by the build's units (Vuskan.cmake), which never mix floors.
# A table lists the floors from the bottom up, separated by "|"; each floor names the library's
# folders and root files on it, separated by ",". An entry may be a folder below the library's
# root ("windows/main"); a file lies on the floor of the longest entry its path starts with.

# vuskan_read_floors(<table>)
# Sets floor_of_<entry> to the floor of each entry and name_of_<floor> to the floor's entries, in
# the caller's scope, dropping the entries of a table read before.
macro(vuskan_read_floors table)
  foreach(vuskan_entry IN LISTS vuskan_floor_entries)
    unset("floor_of_${vuskan_entry}")
  endforeach()
  set(vuskan_level 0)
  while(DEFINED "name_of_${vuskan_level}")
    unset("name_of_${vuskan_level}")
    math(EXPR vuskan_level "${vuskan_level} + 1")
  endwhile()
  set(vuskan_floor_entries)
  string(REPLACE "|" ";" vuskan_floor_list "${table}")
  set(vuskan_level 0)
  foreach(vuskan_floor IN LISTS vuskan_floor_list)
    string(REPLACE "," ";" vuskan_entries "${vuskan_floor}")
    foreach(vuskan_entry IN LISTS vuskan_entries)
      string(STRIP "${vuskan_entry}" vuskan_entry)
      set("floor_of_${vuskan_entry}" ${vuskan_level})
      list(APPEND vuskan_floor_entries "${vuskan_entry}")
    endforeach()
    set("name_of_${vuskan_level}" "${vuskan_floor}")
    math(EXPR vuskan_level "${vuskan_level} + 1")
  endforeach()
endmacro()

# vuskan_floor_entry(<path> <out>)
# Sets <out> to the longest entry of the table read last that <path> (relative to the library's
# root, plain names only) starts with, or to "".
function(vuskan_floor_entry path out)
  set(candidate "${path}")
  while(candidate)
    if(DEFINED "floor_of_${candidate}")
      set(${out} "${candidate}" PARENT_SCOPE)
      return()
    endif()
    string(FIND "${candidate}" "/" slash REVERSE)
    if(slash LESS 1)
      break()
    endif()
    string(SUBSTRING "${candidate}" 0 ${slash} candidate)
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()
