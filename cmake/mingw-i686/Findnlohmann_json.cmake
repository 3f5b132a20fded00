# nlohmann/json for the cross build: the build machine's header-only package.
include(${CMAKE_CURRENT_LIST_DIR}/BuildMachineHeaders.cmake)
include(FindPackageHandleStandardArgs)
nql_build_machine_header_library(nlohmann_json::nlohmann_json nlohmann nlohmann_json_ROOT_FOLDER)
# The version macros live in json.hpp or, in newer releases, in detail/abi_macros.hpp.
set(version_lines "")
foreach(header json.hpp detail/abi_macros.hpp)
    if(EXISTS ${nlohmann_json_ROOT_FOLDER}/${header})
        file(STRINGS ${nlohmann_json_ROOT_FOLDER}/${header} lines
             REGEX "#define NLOHMANN_JSON_VERSION_(MAJOR|MINOR|PATCH) +[0-9]+")
        list(APPEND version_lines ${lines})
    endif()
endforeach()
foreach(part MAJOR MINOR PATCH)
    string(REGEX REPLACE ".*NLOHMANN_JSON_VERSION_${part} +([0-9]+).*" "\\1" ${part}
           "${version_lines}")
endforeach()
set(nlohmann_json_VERSION ${MAJOR}.${MINOR}.${PATCH})
find_package_handle_standard_args(nlohmann_json
    REQUIRED_VARS nlohmann_json_ROOT_FOLDER VERSION_VAR nlohmann_json_VERSION)
