# The Windows build of a plug-in: windres compiles the resource script to an object that the
# linker turns into the DLL's resource section, and a module definition file exports PluginMain
# under its plain name.
function(nql_embed_resources target rc_file)
    get_filename_component(rc_name ${rc_file} NAME_WE)
    set(res_object ${CMAKE_CURRENT_BINARY_DIR}/${rc_name}_resources.obj)
    file(GLOB rc_inputs ${CMAKE_SOURCE_DIR}/resources/*)
    add_custom_command(
        OUTPUT ${res_object}
        COMMAND ${CMAKE_RC_COMPILER} -I ${CMAKE_SOURCE_DIR}/resources -I ${NQL_GENERATED_DIR}
                -O coff -i ${rc_file} -o ${res_object}
        DEPENDS ${rc_file} ${rc_inputs} ${NQL_GENERATED_DIR}/build_settings.h
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/resources
        COMMENT "Compiling resources ${rc_name}.rc"
        VERBATIM)
    set_source_files_properties(${res_object} PROPERTIES EXTERNAL_OBJECT ON GENERATED ON)
    target_sources(${target} PRIVATE ${res_object})
endfunction()

# A plug-in deliverable: NAME.aip in the plug-in folder, a DLL built from the shell and the
# sources in `folder` that exports PluginMain only.
function(nql_add_plugin name folder rc_file)
    add_library(${name} MODULE ${ARGN})
    nql_plugin_include_path(${name} ${folder})
    set_target_properties(${name} PROPERTIES
        PREFIX "" SUFFIX ".aip"
        LIBRARY_OUTPUT_DIRECTORY ${NQL_PLUGIN_DIR}
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_link_libraries(${name} PRIVATE nql_shell)
    set(exports ${CMAKE_SOURCE_DIR}/shell/exports.def)
    target_link_options(${name} PRIVATE ${exports} -Wl,--no-undefined)
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${exports})
    nql_embed_resources(${name} ${rc_file})
    nql_split_debug_info(${name})  # after the resources are in
endfunction()
