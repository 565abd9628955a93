# vuskan_library(<target> [RECURSE] DEPS <libs...>)
# One static library per folder: every .cpp/.h of the calling folder; with RECURSE, of its
# subfolders too (a large library kept in subfolders by topic).
#
# Headers are included from the repository root ("platform/rtl/sysutils.h"). A library exports
# only its own headers: each target gets a staging folder in the build tree (inc/<target>/)
# where its folder's headers appear under their repository path (links to the sources), and
# that folder is its public include folder. A target therefore sees its own headers and those
# of the libraries it links, and a library that includes one it may not use fails to compile.
function(vuskan_library target)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  else()
    file(GLOB sources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  add_library(${target} STATIC ${sources})
  vuskan_export_headers(${target} ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_RECURSE})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  vuskan_include_form_test(${target}.IncludesNameHeadersFromTheRoot ${CMAKE_CURRENT_SOURCE_DIR}
                           ${ARG_RECURSE})
endfunction()

# vuskan_include_form_test(<test> <folder> <recurse>)
# The test <test> fails when a file of <folder> (and of its subfolders, with <recurse>) names a
# header of the project any other way than by its path from the root in quotes
# (cmake/check_floors.cmake): an include that resolved beside the file ("../rtl/x.h") would reach
# past the headers the library may see.
function(vuskan_include_form_test test folder recurse)
  if(recurse)
    set(recurse ON)
  else()
    set(recurse OFF)
  endif()
  file(RELATIVE_PATH include_prefix ${CMAKE_SOURCE_DIR} ${folder})
  add_test(NAME ${test}
           COMMAND ${CMAKE_COMMAND} -DROOT=${folder} -DPREFIX=${include_prefix} -DTREE=${CMAKE_SOURCE_DIR}
                   -DRECURSE=${recurse} -P ${CMAKE_SOURCE_DIR}/cmake/check_floors.cmake)
endfunction()

# vuskan_export_headers(<target> <folder> <recurse>)
# Makes <folder>'s headers the public headers of <target> (see vuskan_library). A library kept
# in subfolders links its whole folder; otherwise each header of the folder is linked alone,
# so the subfolders of other targets (script/bindings beside script) stay out of sight.
function(vuskan_export_headers target folder recurse)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${folder})
  set(stage ${CMAKE_BINARY_DIR}/inc/${target})
  # A folder that changed between the two kinds starts again (never through the link).
  if(IS_SYMLINK ${stage}/${rel})
    file(REMOVE ${stage}/${rel})
  elseif(recurse AND IS_DIRECTORY ${stage}/${rel})
    file(REMOVE_RECURSE ${stage}/${rel})
  endif()
  if(recurse)
    get_filename_component(parent ${stage}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${folder} ${stage}/${rel} SYMBOLIC)
  else()
    file(MAKE_DIRECTORY ${stage}/${rel})
    file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
    foreach(header ${headers})
      get_filename_component(name ${header} NAME)
      file(CREATE_LINK ${header} ${stage}/${rel}/${name} SYMBOLIC)
    endforeach()
  endif()
  target_include_directories(${target} PUBLIC ${stage})
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/floors.cmake)

# vuskan_floors(<test prefix> FLOORS <floor>... [ROOT <folder>] [NAME <test name>] [TARGETS <target>...])
# The library of the calling folder (or ROOT) stands on floors, given from the bottom up: each
# floor a comma-separated list of the library's folders and root files on it. The test
# <test prefix>.IncludesKeepToTheFloors reads every file's includes of the library's own headers
# (cmake/check_floors.cmake) and fails on one that names a header of a floor above the file's, on
# a file or folder that lies on no floor, and on a header of the project's tree named any other
# way than by its path from the root in quotes. A floor's entry may be a folder below the
# library's root ("windows/main"). The table is kept beside the library's target.
# With TARGETS (the library's targets), the test <test prefix>.CompiledIncludesKeepToTheFloors
# judges the floors on what the compiler read while building the targets' objects
# (cmake/check_compiled_floors.cmake, from the dependencies ninja keeps), so an include no line
# shows (split, behind a digraph, in a file of another name, through a link, an include folder
# or a generated header) fails too; the targets' units then never mix files of two floors.
function(vuskan_floors prefix)
  cmake_parse_arguments(ARG "" "ROOT;NAME" "FLOORS;TARGETS" ${ARGN})
  if(NOT ARG_ROOT)
    set(ARG_ROOT ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(NOT ARG_NAME)
    set(ARG_NAME IncludesKeepToTheFloors)
  endif()
  file(RELATIVE_PATH include_prefix ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  list(JOIN ARG_FLOORS "|" floors)
  add_test(NAME ${prefix}.${ARG_NAME}
           COMMAND ${CMAKE_COMMAND} -DROOT=${ARG_ROOT} -DPREFIX=${include_prefix} -DTREE=${CMAKE_SOURCE_DIR}
                   "-DFLOORS=${floors}"
                   -P ${CMAKE_SOURCE_DIR}/cmake/check_floors.cmake)
  if(ARG_TARGETS)
    vuskan_compiled_floors_test(${prefix}.CompiledIncludesKeepToTheFloors ${ARG_ROOT} "${floors}" ${ARG_TARGETS})
  endif()
endfunction()

# vuskan_compiled_floors_test(<test> <root> <floors> <target>...)
# The test <test> fails when an object of the targets, or one of their headers of <root> read
# alone (vuskan_header_reads), read a header of <root> above its floor
# (cmake/check_compiled_floors.cmake); the targets' units keep to one floor each. Only a Ninja
# build keeps what the compiler read; under another generator there is no such test.
function(vuskan_compiled_floors_test test root floors)
  set(objects)
  set(reads)
  foreach(target ${ARGN})
    set_target_properties(${target} PROPERTIES VUSKAN_FLOOR_ROOT ${root} VUSKAN_FLOORS "${floors}")
    list(APPEND objects "$<JOIN:$<TARGET_OBJECTS:${target}>,|>")
    vuskan_header_reads(${target} ${root} target_reads)
    list(APPEND reads ${target_reads})
  endforeach()
  if(NOT CMAKE_GENERATOR MATCHES "Ninja")
    return()
  endif()
  list(JOIN objects "|" objects)
  list(JOIN reads "|" reads)
  add_test(NAME ${test}
           COMMAND ${CMAKE_COMMAND} -DROOT=${root} "-DFLOORS=${floors}" -DBUILD=${CMAKE_BINARY_DIR}
                   -DNINJA=${CMAKE_MAKE_PROGRAM} "-DOBJECTS=${objects}" "-DREADS=${reads}"
                   -P ${CMAKE_SOURCE_DIR}/cmake/check_compiled_floors.cmake)
endfunction()

# vuskan_header_reads(<target> <root> <out>)
# Each header of the target below <root> is read alone by the compiler's preprocessor (a unit
# of one line that includes it, header_reads/<target>/ beside the target's build folder, with the
# target's include folders and definitions) whenever it or a header it reads changes, so that the
# floors judge a header on its own floor, whichever floor's files include it. Sets <out> to the
# depfiles that list what each read opened. Preprocessing alone costs a fraction of a compilation
# and asks nothing of a header (it need not compile alone).
function(vuskan_header_reads target root out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/header_reads/${target})
  set(includes "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
  set(definitions "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
  set(flags "-I$<JOIN:${includes},$<SEMICOLON>-I>"
            "$<$<BOOL:${definitions}>:-D$<JOIN:${definitions},$<SEMICOLON>-D>>" -std=c++20)
  set(outputs)
  set(depfiles)
  foreach(source IN LISTS sources)
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${source_dir})
    file(RELATIVE_PATH in_root ${root} ${source})
    if(NOT source MATCHES "\\.h$" OR in_root MATCHES "^\\.\\./")
      continue()
    endif()
    file(RELATIVE_PATH from_tree ${CMAKE_SOURCE_DIR} ${source})
    set(unit ${dir}/${in_root}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${from_tree}\"\n" @ONLY)
    add_custom_command(OUTPUT ${unit}.read
                       COMMAND ${CMAKE_CXX_COMPILER} ${flags} -E ${unit} -o /dev/null -MD -MF ${unit}.d -MT ${unit}.read
                       COMMAND ${CMAKE_COMMAND} -E touch ${unit}.read
                       DEPENDS ${unit} DEPFILE ${unit}.d COMMAND_EXPAND_LISTS VERBATIM)
    list(APPEND outputs ${unit}.read)
    list(APPEND depfiles ${unit}.d)
  endforeach()
  if(outputs)
    add_custom_target(${target}_header_reads ALL DEPENDS ${outputs})
  endif()
  set(${out} ${depfiles} PARENT_SCOPE)
endfunction()

# The longest a single test may run before CTest stops it. The slowest tests (LibreOffice
# opening an export; a register database made from the project's scripts, then a login) take
# up to about 55 s beside others on two busy cores; a modal dialog nobody answers fails after
# 30 s.
set(VUSKAN_TEST_TIMEOUT 300)

# vuskan_tests(DEPS <libs...>)
# The test_*.cpp files of the calling folder and its *_fixture.cpp helpers make one GoogleTest
# executable, tests_<folder> (the fixtures compiled once, one link per folder); every test case
# is registered with CTest under its own name, so `ctest -R` and the timeout per test work per
# case. A file that does not compile fails the build. The executable's name is returned in
# VUSKAN_TEST_TARGET for folder-specific settings.
#
# To keep a clean build within reach of a two-core machine, a folder's test files are compiled
# six to a unit (the headers parsed once per unit, not once per file) and without optimisation
# (the libraries under test keep theirs). So the top-level helpers of a test file, which live in
# an anonymous namespace, must not share a name with another file's of the same folder: a clash
# fails the build. -DVUSKAN_UNITY_TESTS=OFF compiles each file alone.
option(VUSKAN_UNITY_TESTS "Compile a test folder's files six to a unit" ON)
function(vuskan_tests)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fixture.cpp)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(name tests_${folder})
  add_executable(${name} ${tests} ${helpers})
  target_compile_options(${name} PRIVATE -O0)
  if(VUSKAN_UNITY_TESTS)
    vuskan_unity(${name} 6)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} vk_testsupport vk_testmain
                        GTest::gtest GTest::gmock Qt6::Test)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${VUSKAN_TEST_TIMEOUT})
  # The test environment (offscreen platform, font map, time zone) is set by the tests' main().
  set(VUSKAN_TEST_TARGET ${name} PARENT_SCOPE)
endfunction()

include(GoogleTest)

# vuskan_unity(<target> <batch>)
# Compiles the target's .cpp files <batch> to a unit (0: all in one), in the order of its
# sources, a library on floors (vuskan_floors with TARGETS) floor by floor, so that no unit holds
# files of two floors; a file with the source property SKIP_UNITY_BUILD_INCLUSION is compiled
# alone. No two .cpp files of a target may define file-local names (in an anonymous namespace
# or static) that clash: a unit that holds both fails to compile. The
# units are written by vuskan_write_units() once every folder has been read, into
# unity/<target>/ beside the target's build folder, each naming its files by their path relative
# to the unit. So a unit's text is the same in every clone whose build folder lies at the same
# place in it (build/), and the compiler cache hits it directly from another clone; a unit that
# named its files by their absolute paths would differ per clone and cost a preprocessing each.
# A type of one file's anonymous namespace, held by a class of that file, is fine alone and
# only warned about inside a unit: GCC's warning is off (other compilers have none).
function(vuskan_unity target batch)
  set_property(GLOBAL APPEND PROPERTY VUSKAN_UNITY_TARGETS "${target}=${batch}")
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# Writes the units asked for by vuskan_unity(); a unit's file is rewritten only when its text
# changes, so configuring again rebuilds nothing.
function(vuskan_write_units)
  get_property(entries GLOBAL PROPERTY VUSKAN_UNITY_TARGETS)
  foreach(entry IN LISTS entries)
    string(REPLACE "=" ";" entry "${entry}")
    list(GET entry 0 target)
    list(GET entry 1 batch)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(unit_dir ${binary_dir}/unity/${target})
    set(files)
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "\\.cpp$")
        continue()
      endif()
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${source_dir})
      get_source_file_property(alone ${source} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
      if(NOT alone)
        list(APPEND files ${source})
      endif()
    endforeach()
    vuskan_files_by_floor(${target} files levels)
    list(LENGTH files count)
    if(batch EQUAL 0)
      set(batch ${count})
    endif()
    set(units)
    set(text "")
    set(in_unit 0)
    set(index 0)
    foreach(file IN LISTS files)
      file(RELATIVE_PATH path ${unit_dir} ${file})
      string(APPEND text "#include \"${path}\"\n")
      math(EXPR in_unit "${in_unit} + 1")
      math(EXPR count "${count} - 1")
      list(GET levels ${index} level)
      math(EXPR index "${index} + 1")
      set(next_level "${level}")
      if(count GREATER 0)
        list(GET levels ${index} next_level)
      endif()
      if(in_unit EQUAL batch OR count EQUAL 0 OR NOT next_level STREQUAL level)
        list(LENGTH units number)
        set(unit ${unit_dir}/unit_${number}.cpp)
        file(CONFIGURE OUTPUT ${unit} CONTENT "${text}" @ONLY)
        list(APPEND units ${unit})
        set(text "")
        set(in_unit 0)
      endif()
    endforeach()
    if(units)
      set_source_files_properties(${files} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
      target_sources(${target} PRIVATE ${units})
    endif()
  endforeach()
endfunction()

# vuskan_files_by_floor(<target> <files variable> <levels variable>)
# Orders the files (absolute paths) of a target on floors by their floor, keeping their order on
# each floor, and sets <levels variable> to each file's floor ("none" for a file on no floor, put
# last). A target without floors keeps its order, every file on floor 0.
function(vuskan_files_by_floor target files_var levels_var)
  get_target_property(root ${target} VUSKAN_FLOOR_ROOT)
  get_target_property(floors ${target} VUSKAN_FLOORS)
  set(files ${${files_var}})
  set(levels)
  if(NOT root OR NOT floors)
    foreach(file IN LISTS files)
      list(APPEND levels 0)
    endforeach()
    set(${levels_var} ${levels} PARENT_SCOPE)
    return()
  endif()
  vuskan_read_floors("${floors}")
  set(count 0)
  set(ordered)
  while(DEFINED "name_of_${count}")
    foreach(file IN LISTS files)
      vuskan_file_floor("${root}" "${file}" level)
      if(level STREQUAL "${count}")
        list(APPEND ordered ${file})
        list(APPEND levels ${count})
      endif()
    endforeach()
    math(EXPR count "${count} + 1")
  endwhile()
  foreach(file IN LISTS files)
    vuskan_file_floor("${root}" "${file}" level)
    if(level STREQUAL "none")
      list(APPEND ordered ${file})
      list(APPEND levels none)
    endif()
  endforeach()
  set(${files_var} ${ordered} PARENT_SCOPE)
  set(${levels_var} ${levels} PARENT_SCOPE)
endfunction()

# Sets <out> to the floor of <file> (an absolute path below <root>) in the table read last, or to
# "none".
function(vuskan_file_floor root file out)
  file(RELATIVE_PATH path ${root} ${file})
  vuskan_floor_entry("${path}" entry)
  if(entry)
    set(${out} ${floor_of_${entry}} PARENT_SCOPE)
  else()
    set(${out} none PARENT_SCOPE)
  endif()
endfunction()

# vuskan_link_x11(<target> <definition>)
# Links the target with X11 (privately) and defines <definition> for its sources, when the
# machine has X11's development files; without them the target builds without.
function(vuskan_link_x11 target definition)
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(VUSKAN_X11 QUIET IMPORTED_TARGET x11)
  endif()
  if(VUSKAN_X11_FOUND)
    target_compile_definitions(${target} PRIVATE ${definition})
    target_link_libraries(${target} PRIVATE PkgConfig::VUSKAN_X11)
  endif()
endfunction()
