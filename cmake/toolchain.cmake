# Compiler settings under which ccache serves a second worktree without compiling anything.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
    CCACHE_INODECACHE=1 CCACHE_MAXSIZE=20G
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ccache)
set(BASE_FLAGS -O0 -g1 -fPIC CACHE STRING "Flags shared by the sources and the precompiled headers")
# The release lays out and inlines its code by a profile of its own runs (`./dev profile` makes it). The profile
# is unpacked under a name of its contents, so that a new profile changes the flags and so rebuilds every source.
# A function changed since the profile was taken is optimised as if there were none.
set(KAVREL_PROFILE "" CACHE FILEPATH "A packed profile (.tar.xz) of the release's runs, or empty")
if(KAVREL_PROFILE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KAVREL_PROFILE})
  file(SHA256 ${KAVREL_PROFILE} profile_hash)
  string(SUBSTRING ${profile_hash} 0 16 profile_hash)
  set(profile_folder ${CMAKE_BINARY_DIR}/profile/${profile_hash})
  if(NOT EXISTS ${profile_folder}/release.profdata)
    file(REMOVE_RECURSE ${CMAKE_BINARY_DIR}/profile)
    file(ARCHIVE_EXTRACT INPUT ${KAVREL_PROFILE} DESTINATION ${profile_folder})
  endif()
  list(APPEND BASE_FLAGS -fprofile-use=${profile_folder}/release.profdata -Wno-profile-instr-unprofiled
       -Wno-profile-instr-out-of-date -Wno-backend-plugin)
endif()
add_compile_options(${BASE_FLAGS} -Wall -Wextra -Werror -Wno-missing-field-initializers
                    -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)
# Debian 12's std::stable_sort uses a function that its own library has deprecated.
add_compile_options(-Wno-deprecated-declarations)
add_link_options(${BASE_FLAGS} -fuse-ld=mold -Wl,--as-needed)
# The release is optimised across its sources at the link; the linker keeps what it made of each source, so
# that a change relinks in seconds instead of optimising the whole library again.
if("-flto=thin" IN_LIST BASE_FLAGS)
  add_link_options(-Wl,-plugin-opt=cache-dir=${CMAKE_BINARY_DIR}/lto-cache)
endif()

# A changed library does not relink the programs that load it.
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

# Qt6::Test would add two defines holding worktree paths, so that no test file is ever a cache hit.
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)

# Precompiles system headers. They are given with -include and the main file is a system header too, so
# the result holds no worktree path, which CMake's own target_precompile_headers cannot achieve.
function(add_pch name)
  set(out ${CMAKE_BINARY_DIR}/${name}.pch)
  set(dirs "$<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>")
  list(TRANSFORM ARGN PREPEND "-include;")
  add_custom_command(OUTPUT ${out} DEPFILE ${out}.d WORKING_DIRECTORY / COMMAND_EXPAND_LISTS VERBATIM
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 ${BASE_FLAGS} -DQT_NO_DEBUG
      "-isystem$<JOIN:$<FILTER:${dirs},INCLUDE,qt6>,;-isystem>" -DQT_CORE_LIB -DQT_GUI_LIB -DQT_WIDGETS_LIB
      -fpch-instantiate-templates -Xclang -fno-pch-timestamp ${ARGN}
      -x c++-header /usr/include/alloca.h -MD -MF ${out}.d -o ${out})
  add_custom_target(${name} DEPENDS ${out})
endfunction()

# Call in the directory that made the target, after its sources are added.
function(use_pch target name)
  set(out ${CMAKE_BINARY_DIR}/${name}.pch)
  target_compile_options(${target} PRIVATE "SHELL:-include-pch ${out}")
  add_dependencies(${target} ${name})
  get_target_property(sources ${target} SOURCES)
  set_property(SOURCE ${sources} APPEND PROPERTY OBJECT_DEPENDS ${out})
endfunction()
