# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream metadata passes appstreamcli's pedantic validation with no issue at all but two: the
# component id keeps its capital (io.github.morvellan.Morvellan), as the desktop entry, the icon and
# the program's desktop file name have it, so that launchers and Wayland find the same name everywhere;
# and the validator of AppStream 0.16 (Debian 12) does not know the <developer> element yet, which
# AppStream 1.0 (Debian 13) asks for.
execute_process(COMMAND ${APPSTREAMCLI} validate --pedantic --no-net --explain ${METAINFO}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX MATCHALL "(^|\n)[EWIP]: [^\n]*" issues "${output}")
set(unexpected "")
foreach(issue IN LISTS issues)
    if(NOT issue MATCHES "^\n?P: [^ ]+: cid-contains-uppercase-letter "
       AND NOT issue MATCHES "^\n?I: [^ ]+: unknown-tag developer$")
        string(APPEND unexpected "${issue}")
    endif()
endforeach()
if(NOT result EQUAL 0 OR unexpected)
    message(FATAL_ERROR "appstreamcli validate --pedantic found:${unexpected}\n\n${output}")
endif()
