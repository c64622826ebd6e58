# Resource tables of modules, compiled from text by tools/w32rc (format described there).
#
# w32_embed_resources(<target> [STRINGS <txt>...] [BINARY <type> <name> <file>]...)
#   gives a program or shared object its own resource table (LoadStringA, FindResourceA, ...).
# w32_resource_library(<name> OUTPUT <path>.dll [STRINGS <txt>...] [BINARY <type> <name> <file>]...)
#   builds a language resource library: a data file that LoadLibraryA maps without running code.

function(_w32_resource_command output)
    cmake_parse_arguments(R "" "" "STRINGS;BINARY" ${ARGN})
    set(args)
    set(deps)
    foreach(txt IN LISTS R_STRINGS)
        get_filename_component(txt ${txt} ABSOLUTE)
        list(APPEND args --strings ${txt})
        list(APPEND deps ${txt})
    endforeach()
    list(LENGTH R_BINARY n)
    math(EXPR rest "${n} % 3")
    if(NOT rest EQUAL 0)
        message(FATAL_ERROR "BINARY takes <type> <name> <file> triples")
    endif()
    while(R_BINARY)
        list(POP_FRONT R_BINARY type name file)
        get_filename_component(file ${file} ABSOLUTE)
        list(APPEND args --binary ${type} ${name} ${file})
        list(APPEND deps ${file})
    endwhile()
    add_custom_command(OUTPUT ${output}
        COMMAND w32rc ${output} ${args}
        DEPENDS w32rc ${deps}
        COMMENT "Resource table ${output}"
        VERBATIM)
endfunction()

function(w32_embed_resources target)
    set(bin ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.bin)
    set(src ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
    _w32_resource_command(${bin} ${ARGN})
    file(CONFIGURE OUTPUT ${src} CONTENT [[
// Generated: the resource table of this module, exported for the module calls.
__asm__(".section .rodata\n"
        ".balign 16\n"
        ".globl w32_resource_container\n"
        ".type w32_resource_container, @object\n"
        "w32_resource_container:\n"
        ".incbin \"@bin@\"\n"
        ".size w32_resource_container, . - w32_resource_container\n"
        ".previous\n");
]] @ONLY)
    set_source_files_properties(${src} PROPERTIES OBJECT_DEPENDS ${bin})
    target_sources(${target} PRIVATE ${src} ${bin})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        target_link_options(${target} PRIVATE -Wl,--export-dynamic-symbol=w32_resource_container)
    endif()
endfunction()

function(w32_resource_library name)
    cmake_parse_arguments(L "" "OUTPUT" "" ${ARGN})
    if(NOT L_OUTPUT)
        message(FATAL_ERROR "w32_resource_library(${name}) needs OUTPUT")
    endif()
    _w32_resource_command(${L_OUTPUT} ${L_UNPARSED_ARGUMENTS})
    add_custom_target(${name} ALL DEPENDS ${L_OUTPUT})
endfunction()
