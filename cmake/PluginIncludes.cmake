# Plug-in code may include the shell and its own folder, nothing else of the repository. Each of
# those folders is reached through a folder of the build that holds a link to it alone, so an
# include of "host/..." or of the other plug-in's folder is not found.
function(nql_source_view folder out_var)
    set(view ${CMAKE_BINARY_DIR}/source_views/${folder})
    if(NOT IS_SYMLINK ${view}/${folder})
        file(MAKE_DIRECTORY ${view})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
    endif()
    set(${out_var} ${view} PARENT_SCOPE)
endfunction()

# The include path of plug-in target `target`: the shell and each folder named after it.
function(nql_plugin_include_path target)
    set(views)
    foreach(folder shell ${ARGN})
        nql_source_view(${folder} view)
        list(APPEND views ${view})
    endforeach()
    target_include_directories(${target} PRIVATE ${views})
endfunction()
