# Compiles a plug-in's resource script with a standard resource compiler and embeds the result in
# the plug-in library as the section ".rsrc", which the host reads from the file.
find_program(NQL_RC NAMES llvm-rc llvm-rc-14 REQUIRED)
find_program(NQL_OBJCOPY NAMES objcopy llvm-objcopy REQUIRED)

function(nql_embed_resources target rc_file)
    get_filename_component(rc_name ${rc_file} NAME_WE)
    set(res_file ${CMAKE_CURRENT_BINARY_DIR}/${rc_name}.res)
    file(GLOB rc_inputs ${CMAKE_SOURCE_DIR}/resources/*)
    # The compiler takes options after '/' as well as '-', so an absolute input path such as
    # /check/... would be read as the option /C; the script is named relative to the folder the
    # compiler runs in. Option values (/I, /FO) are separate arguments and stay absolute.
    file(RELATIVE_PATH rc_input ${CMAKE_SOURCE_DIR}/resources ${rc_file})
    add_custom_command(
        OUTPUT ${res_file}
        COMMAND ${NQL_RC} /nologo /L 0x409 /I ${CMAKE_SOURCE_DIR}/resources /I ${NQL_GENERATED_DIR}
                /FO ${res_file} ${rc_input}
        DEPENDS ${rc_file} ${rc_inputs} ${NQL_GENERATED_DIR}/build_settings.h
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/resources
        COMMENT "Compiling resources ${rc_name}.rc"
        VERBATIM)
    add_custom_target(${target}_resources DEPENDS ${res_file})
    add_dependencies(${target} ${target}_resources)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${res_file})
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${NQL_OBJCOPY} --add-section .rsrc=${res_file}
                --set-section-flags .rsrc=noload,readonly $<TARGET_FILE:${target}>
        COMMENT "Embedding resources in $<TARGET_FILE_NAME:${target}>"
        VERBATIM)
    set_property(TARGET ${target} PROPERTY NQL_RES_FILE ${res_file})
endfunction()

# A plug-in deliverable: a loadable library named NAME.aip in the plug-in folder, built from the
# shell plus its own sources in `folder`, exporting PluginMain and nothing else.
function(nql_add_plugin name folder rc_file)
    add_library(${name} MODULE ${ARGN})
    nql_plugin_include_path(${name} ${folder})
    set_target_properties(${name} PROPERTIES
        PREFIX "" SUFFIX ".aip"
        LIBRARY_OUTPUT_DIRECTORY ${NQL_PLUGIN_DIR}
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_link_libraries(${name} PRIVATE nql_shell)
    target_link_options(${name} PRIVATE
        -Wl,--version-script=${CMAKE_SOURCE_DIR}/shell/exports.map -Wl,--no-undefined)
    if((NQL_SANITIZE OR NQL_FUZZ) AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        # clang leaves the sanitizer runtime to the program that loads the library.
        target_link_options(${name} PRIVATE -Wl,-z,undefs)
    endif()
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/shell/exports.map)
    nql_embed_resources(${name} ${rc_file})
    nql_split_debug_info(${name})  # after the resources are in
endfunction()
