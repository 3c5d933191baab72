# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Boost's multiprecision is header-only, so the build machine's headers (Debian: libboost1.81-dev in
# /usr/include) serve every target. Only the boost/ folder is exposed, through a link in the build
# folder, so that no other header of the build machine can slip into a cross build.
set(MORVELLAN_BOOST_HEADERS "" CACHE PATH "Folder holding the boost/ headers (default: the build machine's)")
if(NOT MORVELLAN_BOOST_HEADERS)
    foreach(_candidate /usr/include /usr/local/include)
        if(EXISTS ${_candidate}/boost/version.hpp)
            set(MORVELLAN_BOOST_HEADERS ${_candidate})
            break()
        endif()
    endforeach()
endif()
if(MORVELLAN_BOOST_HEADERS AND CMAKE_BINARY_DIR)
    set(_morvellan_boost_link_dir ${CMAKE_BINARY_DIR}/host-boost)
    if(NOT EXISTS ${_morvellan_boost_link_dir}/boost/version.hpp)
        file(MAKE_DIRECTORY ${_morvellan_boost_link_dir})
        file(CREATE_LINK ${MORVELLAN_BOOST_HEADERS}/boost ${_morvellan_boost_link_dir}/boost SYMBOLIC)
    endif()
    # header-only: no Boost configuration of the target is needed (src/CMakeLists.txt)
    set(MORVELLAN_HOST_BOOST_INCLUDE_DIR ${_morvellan_boost_link_dir} CACHE PATH "Boost headers for the target")
endif()
