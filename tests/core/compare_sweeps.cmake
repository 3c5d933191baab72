# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the arithmetic sweep on both extended types and fails on the first chunk where they differ.
foreach(variant NATIVE EMULATED)
    execute_process(COMMAND ${${variant}} ${SEED} ${COUNT} OUTPUT_VARIABLE out_${variant} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${${variant}} failed: ${result}")
    endif()
endforeach()
if(NOT out_NATIVE STREQUAL out_EMULATED)
    string(REPLACE "\n" ";" native "${out_NATIVE}")
    string(REPLACE "\n" ";" emulated "${out_EMULATED}")
    foreach(line IN LISTS native)
        list(FIND emulated "${line}" found)
        if(found EQUAL -1)
            message(FATAL_ERROR "the two extended types differ first in the chunk ending: ${line}\n"
                                "rerun both with --dump to see the case")
        endif()
    endforeach()
    message(FATAL_ERROR "the sweeps differ")
endif()
string(REGEX MATCHALL "\n" lines "${out_NATIVE}")
list(LENGTH lines chunks)
message(STATUS "${COUNT} cases, ${chunks} chunks, identical on both extended types")
