# Sources that only one platform builds end in _posix.cpp or _win32.cpp; this drops the other
# platform's from a list of sources.
function(nql_platform_sources list_var)
    if(WIN32)
        list(FILTER ${list_var} EXCLUDE REGEX "_posix\\.cpp$")
    else()
        list(FILTER ${list_var} EXCLUDE REGEX "_win32\\.cpp$")
    endif()
    set(${list_var} ${${list_var}} PARENT_SCOPE)
endfunction()
