# The public headers: what each layer keeps in its pellix/ folder, which a
# program includes as <pellix/Name.h> and the package installs, nothing else.

# The folders of the tree at `root` that hold a pellix/ folder.
function(pellix_public_folders out root)
  file(GLOB folders LIST_DIRECTORIES true "${root}/*/pellix" "${root}/platform/*/pellix")
  list(TRANSFORM folders REPLACE "/pellix$" "")
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Each public header under `folders` as a program includes it, "pellix/Name.h".
function(pellix_public_headers out)
  set(headers "")
  foreach(folder IN LISTS ARGN)
    file(GLOB found RELATIVE "${folder}" "${folder}/pellix/*.h")
    list(APPEND headers ${found})
  endforeach()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# Compiles each public header on its own, in a source of its own, as a
# program that includes only it would: a header that leans on another being
# included before it, or on one that is not public, fails here.
function(pellix_each_header_alone target)
  pellix_public_headers(headers ${ARGN})
  if(NOT headers)
    message(FATAL_ERROR "no public headers under ${ARGN}")
  endif()
  set(sources "")
  foreach(header IN LISTS headers)
    string(REGEX REPLACE "^pellix/(.*)\\.h$" "${CMAKE_CURRENT_BINARY_DIR}/alone/\\1.cpp" source
           "${header}")
    file(CONFIGURE OUTPUT "${source}" CONTENT "#include <${header}>\n")
    list(APPEND sources "${source}")
  endforeach()
  add_library(${target} OBJECT ${sources})
  target_link_libraries(${target} PRIVATE Pellix::Core Pellix::Widgets)
endfunction()
