# Build flags as Debian's dpkg-buildflags gives them with every hardening
# feature on: a strong stack protector, stack clash protection and control
# flow protection where the compiler has them for the target, _FORTIFY_SOURCE
# where the code is optimised, a read-only relocation table bound at start-up,
# and position-independent executables. Paths of the source and build folders are
# mapped away, so that the binaries do not depend on where they were built.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security -Wdate-time)
# Stack clash protection is missing on some targets, and control flow
# protection is x86 only (other targets have their own or none): each goes in
# where the compiler takes it for the target it builds for.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-fstack-clash-protection PALTSEKHOD_HAVE_STACK_CLASH_PROTECTION)
check_cxx_compiler_flag(-fcf-protection PALTSEKHOD_HAVE_CF_PROTECTION)
if(PALTSEKHOD_HAVE_STACK_CLASH_PROTECTION)
  add_compile_options(-fstack-clash-protection)
endif()
if(PALTSEKHOD_HAVE_CF_PROTECTION)
  add_compile_options(-fcf-protection)
endif()
# AddressSanitizer replaces the checked string and memory functions that
# _FORTIFY_SOURCE would call, and needs optimisation to be of use at all: the
# sanitizer and fuzz builds and the debug build go without it.
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()
# The build folder's map comes last, as the compiler tries the last one first:
# the build folder may lie inside the source folder. Both are mapped without a
# trailing slash, so that the compiler's working folder (the build folder
# itself, in the debug information) is mapped too.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.
                    -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
add_link_options(LINKER:-z,relro LINKER:-z,now)
# Each function and datum in a section of its own, and the sections nothing
# reaches left out of the programs: what a program never calls is neither in
# its file nor among the pages of its code it has read.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(LINKER:--gc-sections)
endif()
