# Fails when a source includes a folder that is not below its own, or when a
# core folder includes a Qt header: the layer order of docs/architecture.md.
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

set(violations "")
foreach(layer IN LISTS layers)
  file(GLOB sources RELATIVE "${ROOT}" "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)/[^/\"]+\"")
        set(target "${CMAKE_MATCH_1}")
        if(NOT target STREQUAL layer AND NOT target IN_LIST below_${layer})
          list(APPEND violations "${source}: ${line}")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<Q" AND NOT layer IN_LIST qt_allowed)
        list(APPEND violations "${source}: ${line} (Qt outside the port)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " report)
  message(FATAL_ERROR "Includes against the layer order:\n  ${report}")
endif()
