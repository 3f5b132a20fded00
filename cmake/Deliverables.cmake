# The deliverables (both plug-ins and nql) ship without their debug information: after each link
# it moves into NAME.debug beside the file with the full symbol table, and a debugger finds it
# through the link left in the file.
find_program(NQL_DEBUG_OBJCOPY NAMES ${CMAKE_OBJCOPY} objcopy llvm-objcopy REQUIRED)

function(nql_split_debug_info target)
    set(file $<TARGET_FILE:${target}>)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${NQL_DEBUG_OBJCOPY} --only-keep-debug ${file} ${file}.debug
        COMMAND ${NQL_DEBUG_OBJCOPY} --strip-unneeded --add-gnu-debuglink=${file}.debug ${file}
        COMMENT "Moving the debug information of $<TARGET_FILE_NAME:${target}> beside it"
        VERBATIM)
endfunction()
