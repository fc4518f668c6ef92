# What `cmake --install` puts in place: the libraries with their headers under
# include/pellix and the CMake package Pellix (components Core and Widgets),
# the Designer plugin, and with the demonstration the program, its help
# viewer and help file.
include(CMakePackageConfigHelpers)

set(pellix_libraries pellix_runtime pellix_seam pellix_edit pellix_controls pellix_formread
    pellix_platform pellix_field pellix_core pellix_qt pellix_widgets)
install(TARGETS ${pellix_libraries} EXPORT PellixTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
foreach(folder platform/runtime platform/seam platform/edit platform/controls platform/formread
               platform/qt field widgets)
  install(DIRECTORY ${folder}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pellix/${folder}
          FILES_MATCHING PATTERN "*.h" PATTERN "designer" EXCLUDE)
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
  install(TARGETS pellix_designer LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/qt6/plugins/designer)
endif()

# The program finds its viewer and help file beside itself.
if(PELLIX_DEMO)
  install(TARGETS pellix pellix-help RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY app/help/ DESTINATION ${CMAKE_INSTALL_BINDIR}/help)
endif()
