# Cross build for 32-bit Windows with mingw-w64: the plug-ins as PE32 DLLs and nql.exe, with the
# compiler's runtime linked in, so they need nothing but the system's own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(NQL_MINGW_TRIPLE i686-w64-mingw32)
# The posix thread flavour gives the full C++ thread library; it is linked in statically too.
set(CMAKE_C_COMPILER ${NQL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NQL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${NQL_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${NQL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Single-precision maths in SSE registers: x87 extended precision would round differently from
# the 64-bit Linux build.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
endforeach()

# Find modules for the header-only libraries, taken from the build machine's own packages.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/mingw-i686)
