# velaro_library(NAME DIRS dir... PUBLIC_LIBS ... PRIVATE_LIBS ...)
# One static library per layer; its sources are every .cpp in the named
# directories and their sub-folders. Every one of those folders is on the
# library's include path, and nothing above them is: a header is included by
# its bare name, so a lower layer cannot reach a higher one's headers.
# A layer whose subsystems have not arrived yet is an interface library so
# that the layers above it still link.
function(velaro_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  set(sources)
  set(includes)
  foreach(dir IN LISTS ARG_DIRS)
    set(root ${CMAKE_SOURCE_DIR}/${dir})
    if(NOT IS_DIRECTORY ${root})
      continue()
    endif()
    list(APPEND includes ${root})
    file(GLOB_RECURSE dir_entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${root}/*)
    foreach(entry IN LISTS dir_entries)
      if(IS_DIRECTORY ${entry})
        list(APPEND includes ${entry})
      endif()
    endforeach()
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${root}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${includes})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    target_precompile_headers(${name} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/velaro_pch.h)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ${VELARO_UNITY_BUILD})
    # In a batch, a file's anonymous-namespace types are no longer in the main
    # file, which this warning mistakes for a header.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  else()
    add_library(${name} INTERFACE)
    if(includes)
      target_include_directories(${name} INTERFACE ${includes})
    endif()
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_LIBS})
  endif()
endfunction()
