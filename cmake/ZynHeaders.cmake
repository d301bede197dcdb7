# zyn_headers(<target> <spelling> [DIR <dir>] [RECURSE] [HEADERS <h>...]
#             [EXCLUDE <h>...] [PRIVATE <h>...])
#
# Each target sees only the headers of the targets it links. Its public
# headers are linked (symlinks) into a folder of its own under the build tree,
#   <build>/include/<target>/public/<spelling>/<Header>.h
# which is the target's PUBLIC (for an INTERFACE library INTERFACE) include
# directory, so code keeps the spelling "<spelling>/<Header>.h". The project
# root is no include directory, so a header of a target that is not linked is
# simply not found. Headers listed as PRIVATE go to
#   <build>/include/<target>/private/<spelling>/<Header>.h
# which only the target itself (and its tests, through
# zyn_private_headers) sees.
#
# The headers are those of DIR (default: the current source folder; with
# RECURSE also of its sub-folders, tests/ and testing/ excluded), or only
# HEADERS when given, less EXCLUDE. The folder is rebuilt at every configure;
# a header added or removed reruns it.
function(zyn_headers target spelling)
  cmake_parse_arguments(H "RECURSE" "DIR" "HEADERS;EXCLUDE;PRIVATE" ${ARGN})
  if(NOT H_DIR)
    set(H_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  if(H_HEADERS)
    set(headers ${H_HEADERS})
  else()
    if(H_RECURSE)
      file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE "${H_DIR}" "${H_DIR}/*.h" "${H_DIR}/*.inc")
      list(FILTER found EXCLUDE REGEX "(^|/)(tests|testing)/")
    else()
      file(GLOB found CONFIGURE_DEPENDS RELATIVE "${H_DIR}" "${H_DIR}/*.h" "${H_DIR}/*.inc")
    endif()
    set(headers ${found})
  endif()
  if(H_EXCLUDE)
    list(REMOVE_ITEM headers ${H_EXCLUDE})
  endif()

  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  file(REMOVE_RECURSE "${root}")
  foreach(header ${headers})
    if(header IN_LIST H_PRIVATE)
      set(kind private)
    else()
      set(kind public)
    endif()
    get_filename_component(subdir "${header}" DIRECTORY)
    file(MAKE_DIRECTORY "${root}/${kind}/${spelling}/${subdir}")
    file(CREATE_LINK "${H_DIR}/${header}" "${root}/${kind}/${spelling}/${header}" SYMBOLIC)
  endforeach()
  file(MAKE_DIRECTORY "${root}/public" "${root}/private")

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}/public")
  else()
    target_include_directories(${target} PUBLIC "${root}/public")
    target_include_directories(${target} PRIVATE "${root}/private")
  endif()
endfunction()

# The public include folder of a target set up by zyn_headers.
function(zyn_public_header_dir target var)
  set(${var} "${CMAKE_BINARY_DIR}/include/${target}/public" PARENT_SCOPE)
endfunction()

# Lets <consumer> (a test of the module) see the private headers of <target>.
function(zyn_private_headers consumer target)
  target_include_directories(${consumer} PRIVATE "${CMAKE_BINARY_DIR}/include/${target}/private")
endfunction()
