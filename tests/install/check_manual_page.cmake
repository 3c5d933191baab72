# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page reads as man-db reads it: lexgrog finds its NAME line (what whatis and apropos
# show), and man formats it without a single warning from groff, as lintian checks it.
execute_process(COMMAND ${LEXGROG} ${PAGE} RESULT_VARIABLE result OUTPUT_VARIABLE whatis ERROR_VARIABLE whatis)
if(NOT result EQUAL 0 OR NOT whatis MATCHES ": \"morvellan - [^\"]+\"")
    message(FATAL_ERROR "lexgrog finds no NAME line for morvellan:\n${whatis}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80
                        ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z ${PAGE}
                RESULT_VARIABLE result OUTPUT_VARIABLE formatted ERROR_VARIABLE warnings)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man --warnings on ${PAGE}:\n${warnings}")
endif()
