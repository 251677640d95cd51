# The CMake package that a host builds on: find_package(VrkTools 2) gives the targets VrkTools::Client and
# VrkTools::Server, VrkTools_PLUGIN, the installed plug-in's full path, and VrkTools_MODULES, its windows' names.
# Every path in it is relative to the package's own folder, so the prefix may be moved.
include(CMakePackageConfigHelpers)

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/VrkTools)
# The name under which the loader knows the plug-in: a host must load this one, never the unversioned link.
set(VRK_PLUGIN_FILE
    ${CMAKE_INSTALL_LIBDIR}/${CMAKE_SHARED_LIBRARY_PREFIX}VrkTools${CMAKE_SHARED_LIBRARY_SUFFIX}.${PROJECT_VERSION_MAJOR})

configure_package_config_file(cmake/VrkToolsConfig.cmake.in ${PROJECT_BINARY_DIR}/VrkToolsConfig.cmake
                              INSTALL_DESTINATION ${package_folder} PATH_VARS VRK_PLUGIN_FILE)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VrkToolsConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)

install(EXPORT VrkToolsTargets NAMESPACE VrkTools:: DESTINATION ${package_folder})
install(FILES ${PROJECT_BINARY_DIR}/VrkToolsConfig.cmake ${PROJECT_BINARY_DIR}/VrkToolsConfigVersion.cmake
        DESTINATION ${package_folder})
