# One static library per room of the host, made of the sources in its folder. A room whose folder
# holds no sources yet is an interface library, so the rooms can grow independently.
function(nql_room_library name dir)
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    nql_platform_sources(sources)
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARGN})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
endfunction()

# One test program per folder of tests/, linked with the given libraries.
function(nql_room_tests name dir)
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(sources)
        add_executable(${name} ${sources})
        target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${name}."
            PROPERTIES ENVIRONMENT "NQL_PLUGIN_DIR=${NQL_PLUGIN_DIR}")
        # The same folders compiled in, so a test program also runs on its own.
        target_compile_definitions(${name} PRIVATE
            NQL_BUILT_PLUGIN_DIR="${NQL_PLUGIN_DIR}"
            NQL_BUILT_FIXTURE_DIR="${CMAKE_BINARY_DIR}/tests/fixtures"
            NQL_BUILT_BIN="${CMAKE_BINARY_DIR}/bin/nql")
    endif()
endfunction()
