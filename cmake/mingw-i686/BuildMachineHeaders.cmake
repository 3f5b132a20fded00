# Header-only libraries for the cross build, taken from the build machine's packages. Only the
# library's own folder is put on the include path (through a link in the build tree), never the
# machine's /usr/include, whose C library headers would shadow the Windows ones.
function(nql_build_machine_header_library target folder root_var)
    find_path(header_root_${folder} ${folder} PATHS /usr/include
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT header_root_${folder})
        message(FATAL_ERROR "${folder} not found in /usr/include: run scripts/setup.sh")
    endif()
    set(staging ${CMAKE_BINARY_DIR}/build-machine-headers/${folder})
    file(MAKE_DIRECTORY ${staging})
    file(CREATE_LINK ${header_root_${folder}}/${folder} ${staging}/${folder} SYMBOLIC)
    if(NOT TARGET ${target})
        add_library(${target} INTERFACE IMPORTED GLOBAL)
        set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${staging})
    endif()
    set(${root_var} ${header_root_${folder}}/${folder} PARENT_SCOPE)
endfunction()
