# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The core refuses to build under value-changing flags, and says why; without them the same header builds.
# Compiles src/arithmetic/extended.h on its own (syntax only) with the compiler of the build.
function(compile_core_header flag result_var output_var)
    execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flag} -I${SOURCE_DIR} -x c++
                            ${SOURCE_DIR}/arithmetic/extended.h
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    set(${result_var} ${result} PARENT_SCOPE)
    set(${output_var} "${out}" PARENT_SCOPE)
endfunction()

compile_core_header("-O2" result out)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the core header does not build even without the flags:\n${out}")
endif()

set(cases "-ffast-math|-ffast-math" "-Ofast|-ffast-math" "-ffinite-math-only|-ffinite-math-only")
if(COMPILER_ID STREQUAL "GNU") # only GCC tells these apart by a macro
    list(APPEND cases "-fno-signed-zeros|-fno-signed-zeros" "-freciprocal-math|-freciprocal-math"
                      "-fassociative-math -fno-signed-zeros -fno-trapping-math|-fassociative-math")
endif()
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 flags)
    list(GET parts 1 named)
    separate_arguments(flags)
    compile_core_header("${flags}" result out)
    if(result EQUAL 0)
        message(FATAL_ERROR "the core header builds with ${flags}")
    endif()
    string(FIND "${out}" "without ${named}" at)
    if(at EQUAL -1)
        string(FIND "${out}" "${named}" at)
    endif()
    if(at EQUAL -1 OR NOT out MATCHES "#error|error:")
        message(FATAL_ERROR "with ${flags} the build fails without saying it is the flag:\n${out}")
    endif()
    message(STATUS "${flags}: refused")
endforeach()
