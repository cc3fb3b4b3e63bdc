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
