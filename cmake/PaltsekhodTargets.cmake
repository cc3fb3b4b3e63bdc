# Helpers shared by the folders' CMakeLists.

# Adds a folder when it has a CMakeLists.txt of its own.
function(paltsekhod_add_optional dir)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()

# Warnings every target of the project builds with.
function(paltsekhod_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter
    # GCC 12 reports impossible overlaps in std::basic_string concatenation.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

# paltsekhod_add_gtest(NAME name SOURCES ... LIBS ... [QT])
# One GoogleTest executable registered with CTest. With QT the test main makes
# a QApplication on the offscreen platform (unless a platform is already set).
function(paltsekhod_add_gtest)
  cmake_parse_arguments(T "QT" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(T_QT)
    target_link_libraries(${T_NAME} PRIVATE paltsekhod_qt_test_main ${T_LIBS} GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  endif()
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${T_NAME} PRIVATE PALTSEKHOD_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
                                                PALTSEKHOD_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  paltsekhod_warnings(${T_NAME})
  gtest_discover_tests(${T_NAME} TEST_PREFIX "${T_NAME}." NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# paltsekhod_publish_headers(<target> <folder> [HEADERS <name>...] [EXCLUDE <name>...])
# Publishes a target's own headers, and no other folder's, under the spelling
# the code includes them by (#include "<folder>/Name.h"). Every target gets an
# include folder of its own in the build tree, include/<target>/, holding one
# forwarding header per header of <folder> (or per name in HEADERS; less those
# in EXCLUDE, which belong to a header-only target of their own); that folder
# is the target's PUBLIC include folder (INTERFACE for a header-only target,
# PRIVATE for a program). So a target sees its own headers and those of the
# targets it links, transitively only through PUBLIC links, and an include
# that the README's "Folders" table has no arrow for fails to compile.
#
# A forwarding header, not a link to the header: it works on every system and
# file system, and the compiler still names the header itself in its
# messages, its dependency files and the debug information (where the
# source folder is mapped away like the build folder). Forwarding headers of
# headers that went away are removed.
function(paltsekhod_publish_headers target folder)
  cmake_parse_arguments(P "" "" "HEADERS;EXCLUDE" ${ARGN})
  set(source ${CMAKE_SOURCE_DIR}/${folder})
  if(P_HEADERS)
    set(headers ${P_HEADERS})
  else()
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*.h)
  endif()
  if(P_EXCLUDE)
    list(REMOVE_ITEM headers ${P_EXCLUDE})
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  set(made)
  foreach(header ${headers})
    if(NOT EXISTS ${source}/${header})
      message(FATAL_ERROR "${target}: no header ${folder}/${header}")
    endif()
    set(forward ${root}/${folder}/${header})
    set(content "// Made by the build: ${folder}/${header}, published by the target ${target}.\n#include \"${source}/${header}\"\n")
    set(old "")
    if(EXISTS ${forward})
      file(READ ${forward} old)
    endif()
    if(NOT old STREQUAL content)
      file(WRITE ${forward} "${content}")
    endif()
    list(APPEND made ${forward})
  endforeach()
  file(GLOB_RECURSE present LIST_DIRECTORIES false ${root}/*)
  foreach(file ${present})
    if(NOT file IN_LIST made)
      file(REMOVE ${file})
    endif()
  endforeach()

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
    return()
  elseif(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
  # The meta-object code includes each header by its path under the source
  # folder ("ui/MainWindow.h"), as CMAKE_AUTOMOC_PATH_PREFIX has it elsewhere.
  # AUTOMOC finds that path among the target's include folders, which no
  # longer hold the header itself, so the target tells moc its folder.
  set_target_properties(${target} PROPERTIES AUTOMOC_PATH_PREFIX OFF)
  set_property(TARGET ${target} APPEND PROPERTY AUTOMOC_MOC_OPTIONS -p ${folder})
endfunction()
