# What a folder's CMakeLists.txt says. Folders and their sources are found by themselves.
#
#   stok_sources([PACKAGES pkg-config-name...] [LINK target...])    the folder is part of libstok.so
#   suite_sources([PACKAGES ...] [LINK ...])                        ... of the suite around it
#   test_sources([PACKAGES ...] [LINK ...] [TIMEOUT seconds])       ... is one test program (240 s a test)
#   embed_files(LIBRARY PREFIX GLOB...)                             files readable as ":/PREFIX/name"
#
# MOC among the arguments of the first three runs Qt's meta-object compiler on the folder's headers, whose
# Q_OBJECT classes the script engine needs to reach. Declare such classes in headers, not in .cpp files.

function(add_folders root)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${root}/CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    # A folder that holds only headers has nothing to build.
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    file(READ ${list} commands)
    if(sources OR commands MATCHES "embed_files")
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()

# "src/stock/cards" is named src_stock_cards.
function(folder_name out)
  file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" path ${path})
  set(${out} ${path} PARENT_SCOPE)
endfunction()

# Gives the target the folder's sources, except a main.cpp, and the libraries that the folder asks for.
function(fill_from_folder target pch)
  cmake_parse_arguments(arg "MOC" "TIMEOUT" "PACKAGES;LINK" ${ARGN})
  if(arg_MOC)
    # One rule for each header, so that a header added later is compiled too; one without a Q_OBJECT class
    # gives an empty file.
    file(GLOB headers CONFIGURE_DEPENDS *.h)
    qt_wrap_cpp(moc_sources ${headers} TARGET ${target} OPTIONS -nn)
    target_sources(${target} PRIVATE ${moc_sources})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS *.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  target_sources(${target} PRIVATE ${sources})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE Qt6::Widgets Qt6::PrintSupport Qt6::Xml Qt6::Network Qt6::Qml ${arg_LINK})
  foreach(package IN LISTS arg_PACKAGES)
    pkg_check_modules(${package} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
    target_link_libraries(${target} PRIVATE PkgConfig::${package})
  endforeach()
  use_pch(${target} ${pch})
endfunction()

function(stok_sources)
  folder_name(name)
  add_library(${name} OBJECT)
  fill_from_folder(${name} product_pch ${ARGN})
  target_link_libraries(stok PRIVATE ${name})
endfunction()

function(suite_sources)
  folder_name(name)
  add_library(${name} OBJECT)
  fill_from_folder(${name} product_pch ${ARGN})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(kavrel_suite PRIVATE ${name})
endfunction()

# Each test runs in a process of its own, from the repository's root, as "stock_cards.Suite.Test". SERIAL
# runs a folder's tests while no other test runs. WEBENGINE names, as a test filter, the tests that load Qt
# WebEngine.
function(test_sources)
  cmake_parse_arguments(arg "MOC;SERIAL" "TIMEOUT;WEBENGINE" "" ${ARGN})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 240)
  endif()
  set(serial "")
  if(arg_SERIAL)
    set(serial RUN_SERIAL TRUE)
  endif()
  folder_name(name)
  add_executable(${name})
  fill_from_folder(${name} test_pch ${ARGN})
  target_link_libraries(${name} PRIVATE test_support)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  string(REGEX REPLACE "^tests_" "" prefix ${name})
  set(discover TEST_PREFIX ${prefix}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
               WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  if(NOT arg_WEBENGINE)
    gtest_discover_tests(${name} ${discover} PROPERTIES TIMEOUT ${arg_TIMEOUT} ${serial})
    return()
  endif()
  # Qt WebEngine's own library frees memory with a size other than the one it allocated, which AddressSanitizer
  # reports as new-delete-type-mismatch: the processes that load it are spared that one report, and keep every
  # other check. The other tests of the program keep that one too.
  gtest_discover_tests(${name} ${discover} TEST_FILTER "${arg_WEBENGINE}" PROPERTIES TIMEOUT ${arg_TIMEOUT} ${serial}
                       ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::new_delete_type_mismatch=0")
  gtest_discover_tests(${name} ${discover} TEST_FILTER "-${arg_WEBENGINE}" PROPERTIES TIMEOUT ${arg_TIMEOUT} ${serial})
endfunction()

function(embed_files library prefix)
  folder_name(name)
  string(MAKE_C_IDENTIFIER ${name}_${prefix} name)
  file(GLOB files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${ARGN})
  set(entries "")
  foreach(file IN LISTS files)
    cmake_path(GET file FILENAME alias)
    string(APPEND entries "<file alias=\"${alias}\">${CMAKE_CURRENT_SOURCE_DIR}/${file}</file>")
  endforeach()
  file(CONFIGURE OUTPUT ${name}.qrc CONTENT "<RCC><qresource prefix=\"/${prefix}\">${entries}</qresource></RCC>")
  add_custom_command(OUTPUT ${name}.cpp DEPENDS ${files} ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc
                     COMMAND Qt6::rcc --format-version 1 --name ${name} --output ${name}.cpp ${name}.qrc)
  add_library(${name} OBJECT ${name}.cpp)
  target_link_libraries(${library} PRIVATE ${name})
endfunction()
