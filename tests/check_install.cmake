# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install puts the program, the desktop entry, the icon and the metadata where desktops look.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "install failed")
endif()
foreach(path bin/morvellan
             lib/morvellan/libmorvellan_http.so
             share/applications/io.github.morvellan.Morvellan.desktop
             share/metainfo/io.github.morvellan.Morvellan.metainfo.xml
             share/icons/hicolor/scalable/apps/io.github.morvellan.Morvellan.svg)
    if(NOT EXISTS ${PREFIX}/${path})
        message(FATAL_ERROR "missing ${path}")
    endif()
endforeach()
