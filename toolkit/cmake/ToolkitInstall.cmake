# Installs the public headers, the libraries and the CMake package
# (RedlineToolkitConfig.cmake, RedlineToolkitConfigVersion.cmake,
# RedlineToolkitTargets.cmake) in the "development" component, the key-list
# tool in "tools".
include(CMakePackageConfigHelpers)
set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/RedlineToolkit)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/toolkit DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  COMPONENT development FILES_MATCHING PATTERN "*.h")
install(TARGETS ${REDLINE_TOOLKIT_MODULES} redline_toolkit_all EXPORT RedlineToolkitTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(EXPORT RedlineToolkitTargets NAMESPACE RedlineToolkit:: DESTINATION ${config_dir}
  COMPONENT development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/RedlineToolkitConfig.cmake.in
  ${PROJECT_BINARY_DIR}/RedlineToolkitConfig.cmake INSTALL_DESTINATION ${config_dir})
# Same major version, this minor or later.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/RedlineToolkitConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/RedlineToolkitConfig.cmake ${PROJECT_BINARY_DIR}/RedlineToolkitConfigVersion.cmake
  DESTINATION ${config_dir} COMPONENT development)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT development)
if(TARGET redline-keylist)
  install(TARGETS redline-keylist RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)
endif()
