# CLI11 for the cross build: the build machine's header-only package.
include(${CMAKE_CURRENT_LIST_DIR}/BuildMachineHeaders.cmake)
include(FindPackageHandleStandardArgs)
nql_build_machine_header_library(CLI11::CLI11 CLI CLI11_ROOT_FOLDER)
file(STRINGS ${CLI11_ROOT_FOLDER}/Version.hpp version_line REGEX "#define CLI11_VERSION \"[0-9.]+\"")
string(REGEX REPLACE ".*\"([0-9.]+)\".*" "\\1" CLI11_VERSION "${version_line}")
find_package_handle_standard_args(CLI11 REQUIRED_VARS CLI11_ROOT_FOLDER VERSION_VAR CLI11_VERSION)
