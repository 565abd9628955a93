# vuskan_library(<target> [RECURSE] DEPS <libs...>)
# One static library per folder: every .cpp/.h of the calling folder; with RECURSE, of its
# subfolders too (a large library kept in subfolders by topic).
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
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# vuskan_tests(DEPS <libs...>)
# Every test_*.cpp of the calling folder becomes its own GoogleTest executable (so one broken
# file does not stop the others from building); each test is registered with CTest.
function(vuskan_tests)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fixture.cpp)
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src} ${helpers})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} vk_testsupport vk_testmain
                          GTest::gtest GTest::gmock Qt6::Test)
    gtest_discover_tests(${name}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      DISCOVERY_TIMEOUT 60)
    # The test environment (offscreen platform, font map, time zone) is set by the tests' main().
  endforeach()
endfunction()

include(GoogleTest)
