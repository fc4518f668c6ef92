# What `cmake --install` puts in place: the libraries (shared unless
# PELLIX_SHARED is off) with their public headers under include/pellix and
# the CMake package Pellix (components Core and Widgets), the Designer
# plugin, and with the demonstration the program and its help viewer, with
# the help file under share/pellix.
include(CMakePackageConfigHelpers)

set(pellix_libraries pellix_runtime pellix_seam pellix_edit pellix_controls pellix_formread
    pellix_platform pellix_field pellix_core pellix_qt pellix_widgets)
install(TARGETS ${pellix_libraries} EXPORT PellixTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

# Installed binaries find the shared libraries where they are installed,
# relative to themselves, so the prefix can move.
function(pellix_install_rpath folder)
  file(RELATIVE_PATH libraries ${CMAKE_INSTALL_PREFIX}/${folder}
       ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR})
  set_target_properties(${ARGN} PROPERTIES INSTALL_RPATH "$ORIGIN/${libraries}")
endfunction()
set(pellix_designer_dir ${CMAKE_INSTALL_LIBDIR}/qt6/plugins/designer)
pellix_install_rpath(${CMAKE_INSTALL_LIBDIR} pellix_runtime pellix_seam pellix_edit
                     pellix_controls pellix_formread pellix_field pellix_qt pellix_widgets)
# The public headers only, each layer's pellix/ folder flat into
# include/pellix, so that a program includes <pellix/Name.h> from include;
# what they hold is all a program calls, and the rest stays inside.
foreach(folder platform/runtime field widgets)
  install(DIRECTORY ${folder}/pellix/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pellix)
endforeach()

set(pellix_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Pellix)
install(EXPORT PellixTargets NAMESPACE Pellix:: DESTINATION ${pellix_cmake_dir})
configure_package_config_file(cmake/PellixConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/PellixConfig.cmake INSTALL_DESTINATION ${pellix_cmake_dir})
# Before 1.0 a minor version may change the interface.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/PellixConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/PellixConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/PellixConfigVersion.cmake
        DESTINATION ${pellix_cmake_dir})

if(TARGET pellix_designer)
  pellix_install_rpath(${pellix_designer_dir} pellix_designer)
  install(TARGETS pellix_designer LIBRARY DESTINATION ${pellix_designer_dir})
endif()

# The program finds its viewer beside itself and its help file under share/.
if(PELLIX_DEMO)
  pellix_install_rpath(${CMAKE_INSTALL_BINDIR} pellix pellix-help)
  install(TARGETS pellix pellix-help RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY app/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pellix/help)
endif()
