# Fails when a source includes a folder that is not below its own, or when a
# core folder includes a Qt header: the layer order of docs/architecture.md.
# Every header, source and .inc file of a layer counts, in its subfolders too,
# and so does every include of one of our own folders, in quotes or in
# angle brackets.
#   cmake -DROOT=<source dir> -P CheckIncludeLayers.cmake
cmake_minimum_required(VERSION 3.25)

# Each layer, then the folders it may include besides its own.
set(layers platform/runtime platform/seam platform/edit platform/controls
           platform/formread platform/qt field widgets)
set(below_platform/runtime "")
set(below_platform/seam "")
set(below_platform/edit platform/runtime platform/seam)
set(below_platform/controls platform/runtime platform/seam platform/edit)
set(below_platform/formread platform/runtime platform/seam platform/edit platform/controls)
set(below_platform/qt platform/runtime platform/seam platform/edit platform/controls)
set(below_field platform/runtime platform/seam platform/edit platform/controls
                platform/formread)
set(below_widgets platform/runtime platform/seam platform/edit platform/controls
                  platform/formread platform/qt field)
# Only the port and the widget may see Qt.
set(qt_allowed platform/qt widgets)

# The layer a path of ours lies in (the longest layer it starts with), or
# the path's own first folder when it lies in none. A public header is
# included by the prefix alone, <pellix/Name.h>, and lies in the layer whose
# pellix/ folder holds it (none: "pellix", no layer).
function(layer_of path out)
  if(path MATCHES "^pellix/")
    set(found pellix)
    foreach(layer IN LISTS layers)
      if(EXISTS "${ROOT}/${layer}/${path}")
        set(found "${layer}")
      endif()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
    return()
  endif()
  set(found "")
  foreach(layer IN LISTS layers)
    string(LENGTH "${layer}" length)
    string(LENGTH "${found}" best)
    if((path STREQUAL layer OR path MATCHES "^${layer}/") AND length GREATER best)
      set(found "${layer}")
    endif()
  endforeach()
  if(NOT found)
    string(REGEX REPLACE "/.*" "" found "${path}")
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(violations "")
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp"
       "${ROOT}/${layer}/*.inc")
  list(SORT sources)
  foreach(source IN LISTS sources)
    # A subfolder that is a layer of its own is checked as that layer.
    layer_of("${source}" own)
    if(NOT own STREQUAL layer)
      continue()
    endif()
    file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      set(target "")
      # A public header, <pellix/Name.h>; a source's own in quotes, as its main one.
      if(line MATCHES "#[ \t]*include[ \t]*[\"<](pellix/[^\">]+)[\">]")
        set(target "${CMAKE_MATCH_1}")
      elseif(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)/[^/\"]+\"")
        set(target "${CMAKE_MATCH_1}")
      elseif(line MATCHES "#[ \t]*include[ \t]*<(([^/>]+)/[^>]*)/[^/>]+>"
             AND IS_DIRECTORY "${ROOT}/${CMAKE_MATCH_2}")
        # A folder of ours in angle brackets is still one of ours.
        set(target "${CMAKE_MATCH_1}")
      elseif(line MATCHES "#[ \t]*include[ \t]*<Q" AND NOT layer IN_LIST qt_allowed)
        list(APPEND violations "${source}: ${line} (Qt outside the port)")
      endif()
      if(target MATCHES "/pellix$")
        # The public headers' folder by its path: they are <pellix/Name.h> to all.
        list(APPEND violations "${source}: ${line} (a public header: <pellix/Name.h>)")
      elseif(target)
        layer_of("${target}" reached)
        if(NOT reached STREQUAL layer AND NOT reached IN_LIST below_${layer})
          list(APPEND violations "${source}: ${line}")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " report)
  message(FATAL_ERROR "Includes against the layer order:\n  ${report}")
endif()
