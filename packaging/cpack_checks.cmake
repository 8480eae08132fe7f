# Read by cpack before it builds a package (CPACK_PROJECT_CONFIG_FILE).
# The desktop entry's Path= was written for the prefix the build was configured
# with; a package that installs elsewhere would start the program where there is
# no theory document.
if(NOT CPACK_QUORELIX_CONFIGURED_PREFIX STREQUAL CPACK_PACKAGING_INSTALL_PREFIX)
  message(FATAL_ERROR
    "The build was configured with CMAKE_INSTALL_PREFIX=${CPACK_QUORELIX_CONFIGURED_PREFIX}, "
    "the package installs to ${CPACK_PACKAGING_INSTALL_PREFIX}: configure the build with "
    "-DCMAKE_INSTALL_PREFIX=${CPACK_PACKAGING_INSTALL_PREFIX} (scripts/package.sh does).")
endif()
