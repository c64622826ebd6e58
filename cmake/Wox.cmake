# Build settings shared by every target of the project.

set(WOX_SANITIZE "" CACHE STRING "Sanitizers to build with (address;undefined;float-cast-overflow or thread)")
option(WOX_FUZZ "Build the libFuzzer targets (clang only)" OFF)

add_compile_options(-Wall -Wextra)
# GCC 12 at -O2 reports overlapping copies inside std::string concatenation that cannot overlap
# (a known false positive of its -Wrestrict, gone in GCC 13).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-restrict>)
endif()
if(WOX_SANITIZE)
    list(JOIN WOX_SANITIZE "," _wox_san)
    add_compile_options(-fsanitize=${_wox_san} -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
    add_link_options(-fsanitize=${_wox_san})
endif()
# The fuzz build instruments every object for the fuzzer's coverage; only fuzz targets link the
# fuzzer itself (the sanitizer runtime answers the coverage hooks of every other program).
if(WOX_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Shared objects: resolve their own symbols first and keep the static layers they carry hidden.
# Every symbol must resolve at link time, except under clang's sanitizers: clang links their
# runtime into the program only, so a shared object leaves those symbols to the program.
set(WOX_MODULE_LINK_OPTIONS -Wl,-Bsymbolic -Wl,--exclude-libs,ALL)
if(NOT (WOX_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    list(APPEND WOX_MODULE_LINK_OPTIONS -Wl,--no-undefined)
endif()

# wox_module(name) - a shared object named as the system names its ".dll" (no "lib" prefix, ".so").
function(wox_module name)
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so")
    target_link_options(${name} PRIVATE ${WOX_MODULE_LINK_OPTIONS})
endfunction()

# The tests labelled "threads" with what they load and start (their own dependencies): what the
# ThreadSanitizer stage builds.
add_custom_target(wox_threads_tests)

# wox_add_test(name SOURCES ... [LIBS ...] [LABELS ...] [SHARDS n])
# One GoogleTest executable registered with CTest. Labels: "unit" (default) or "e2e"; add
# "threads" for tests that the ThreadSanitizer build runs too. SHARDS splits a long executable
# into n CTest entries (name_1 to name_n), each running its share of the cases, so that they run
# in parallel and each stays well inside the test timeout.
function(wox_add_test name)
    cmake_parse_arguments(T "" "SHARDS" "SOURCES;LIBS;LABELS" ${ARGN})
    if(NOT T_LABELS)
        set(T_LABELS unit)
    endif()
    add_executable(${name} ${T_SOURCES})
    if("threads" IN_LIST T_LABELS)
        add_dependencies(wox_threads_tests ${name})
    endif()
    target_link_libraries(${name} PRIVATE ${T_LIBS} wox_testsupport GTest::gtest GTest::gmock Threads::Threads)
    if(NOT T_SHARDS)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}"
            ENVIRONMENT "WOX_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
        return()
    endif()
    foreach(shard RANGE 1 ${T_SHARDS})
        math(EXPR index "${shard} - 1")
        add_test(NAME ${name}_${shard} COMMAND ${name})
        set_tests_properties(${name}_${shard} PROPERTIES LABELS "${T_LABELS}"
            ENVIRONMENT "WOX_BIN_DIR=${CMAKE_BINARY_DIR}/bin;GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
endfunction()
