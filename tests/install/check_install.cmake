# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install puts the program, the desktop entry, the icon and the metadata where desktops look.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "install failed")
endif()
foreach(path bin/morvellan
             share/applications/io.github.morvellan.Morvellan.desktop
             share/metainfo/io.github.morvellan.Morvellan.metainfo.xml
             share/icons/hicolor/scalable/apps/io.github.morvellan.Morvellan.svg
             share/man/man1/morvellan.1.gz)
    if(NOT EXISTS ${PREFIX}/${path})
        message(FATAL_ERROR "missing ${path}")
    endif()
endforeach()
# the HTTP module, in the library folder's morvellan/: lib, or lib/<triplet> as Debian's packaging has it
file(GLOB modules ${PREFIX}/lib/morvellan/libmorvellan_http.so ${PREFIX}/lib/*/morvellan/libmorvellan_http.so)
if(NOT modules)
    message(FATAL_ERROR "missing lib/morvellan/libmorvellan_http.so (or lib/<triplet>/morvellan/...)")
endif()
# Compressed as gzip -9n: no file name and no time stamp in the header (flags and mtime zero), maximum
# compression (extra flags 2), so that two builds give the same bytes.
foreach(path share/man/man1/morvellan.1.gz)
    file(READ ${PREFIX}/${path} header LIMIT 9 HEX)
    if(NOT header STREQUAL "1f8b08000000000002")
        message(FATAL_ERROR "${path} is not compressed with gzip -9n: header ${header}")
    endif()
endforeach()
