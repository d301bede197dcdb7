# The libraries' own sources compile together in batches (unity build), like
# the test executables' (see ZynTesting.cmake): most of a library's compile
# time goes to parsing the same standard and project headers again for each
# file. Batches follow the order of the target's sources, so the objects (and
# their static initialisers) link in the order they would file by file.
#
# Files compiled together share one translation unit: file-local names
# (anonymous namespaces, static functions and constants) must be distinct
# within a library, and a .cpp must not leave a macro or a `using namespace`
# at file scope behind for the next file. A file that must compile alone sets
# SKIP_UNITY_BUILD_INCLUSION in its own folder, with a comment why.
set(ZYN_LIBRARY_UNITY_BATCH_SIZE 8 CACHE STRING "Library sources compiled together in one unity batch")

# Libraries that still compile file by file: their files reuse file-local
# names (zyn_addon's argument checks are copied from file to file), to be
# made distinct or shared first.
set(ZYN_UNITY_FILE_BY_FILE zyn_addon zyn_dialogs_axis zyn_dialogs_data zyn_dialogs_plotattr)

# With ZYN_PCH, every library of these folders includes one precompiled
# header of the standard headers most of their files use, built once by
# zyn_library_pch, an empty library compiled with the libraries' flags.
if(ZYN_PCH)
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/pch/LibraryPch.cpp" CONTENT "")
  add_library(zyn_library_pch STATIC EXCLUDE_FROM_ALL "${CMAKE_BINARY_DIR}/pch/LibraryPch.cpp")
  zyn_precompile_headers(zyn_library_pch algorithm array cmath cstdint cstdio cstdlib cstring
                         functional map memory optional string utility vector)
endif()

# Puts the sources of a library target into unity batches.
function(zyn_unity_library target)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(batched "")
  foreach(source ${sources})
    if(source MATCHES "\\$<" OR NOT source MATCHES "\\.(cpp|cc|c)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${dir}")
    get_source_file_property(skip "${source}" TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
    if(NOT skip)
      list(APPEND batched "${source}")
    endif()
  endforeach()
  list(LENGTH batched count)
  if(count LESS 2)
    return()
  endif()
  set(index 0)
  foreach(source ${batched})
    math(EXPR batch "${index} / ${ZYN_LIBRARY_UNITY_BATCH_SIZE}")
    set_source_files_properties("${source}" TARGET_DIRECTORY ${target}
                                PROPERTIES UNITY_GROUP "${target}_${batch}")
    math(EXPR index "${index} + 1")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# Batches every static, shared and object library defined in <dir> and its
# sub-folders (tests/ and testing/ folders hold no production library) and
# gives it the libraries' precompiled header.
function(zyn_unity_libraries dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC|SHARED|OBJECT)_LIBRARY$")
      continue()
    endif()
    if(NOT target IN_LIST ZYN_UNITY_FILE_BY_FILE)
      zyn_unity_library(${target})
    endif()
    if(ZYN_PCH)
      target_precompile_headers(${target} REUSE_FROM zyn_library_pch)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    zyn_unity_libraries("${subdir}")
  endforeach()
endfunction()
