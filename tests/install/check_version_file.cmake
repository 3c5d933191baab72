# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# make_version_file 2.5 gives the 8 bytes of 2.5 as a little-endian double; nonsense is refused.
# its own folder: the version check tests remove any calc.ver beside the test programs
get_filename_component(folder ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
execute_process(COMMAND ${TOOL} 2.5 ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "make_version_file failed: ${result}")
endif()
file(READ ${OUT} bytes HEX)
if(NOT bytes STREQUAL "0000000000000440")
    message(FATAL_ERROR "unexpected bytes ${bytes}")
endif()
execute_process(COMMAND ${TOOL} two ${OUT}.bad RESULT_VARIABLE result ERROR_VARIABLE error)
if(result EQUAL 0 OR NOT error MATCHES "'two' is not a valid floating point value")
    message(FATAL_ERROR "nonsense accepted: ${result} ${error}")
endif()
