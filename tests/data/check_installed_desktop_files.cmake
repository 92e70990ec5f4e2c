# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers

# Installs the build under /usr inside a scratch DESTDIR, as a distribution's
# package would, then checks that the program, its manual page and its
# desktop files are all there and that the desktop files pass
# desktop-file-validate and appstreamcli (validate_desktop_files.cmake).
# Run with cmake -P; tests/data/CMakeLists.txt passes the variables.

file(REMOVE_RECURSE "${DESTDIR}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${DESTDIR} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${status}):\n${said}")
endif()

# Each directory under the prefix, or where it says when it is absolute.
set(root "${DESTDIR}/usr")
foreach(dir GAMESDIR MANDIR DATADIR)
    if(IS_ABSOLUTE "${${dir}}")
        set(${dir} "${DESTDIR}${${dir}}")
    else()
        set(${dir} "${root}/${${dir}}")
    endif()
endforeach()

set(app_id io.github.bukvy.Bukvy)
set(desktop_file "${DATADIR}/applications/${app_id}.desktop")
set(metainfo "${DATADIR}/metainfo/${app_id}.metainfo.xml")
foreach(file
        "${GAMESDIR}/bukvy"
        "${MANDIR}/man6/bukvy.6"
        "${desktop_file}"
        "${metainfo}"
        "${DATADIR}/icons/hicolor/scalable/apps/${app_id}.svg")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "cmake --install did not install ${file}")
    endif()
endforeach()
# Each PNG icon in the folder of its own size: the window's and those that
# software centres show.
foreach(size IN ITEMS 32 48 64 128)
    set(icon "${DATADIR}/icons/hicolor/${size}x${size}/apps/${app_id}.png")
    if(NOT EXISTS "${icon}")
        message(FATAL_ERROR "cmake --install did not install ${icon}")
    endif()
    # A PNG's width and height are the two 4-byte numbers after its
    # signature and the IHDR chunk's length and type.
    file(READ "${icon}" header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${header}" 0 8 width)
    string(SUBSTRING "${header}" 8 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT width EQUAL size OR NOT height EQUAL size)
        message(FATAL_ERROR "${icon} is ${width} x ${height} pixels, in the folder for ${size} x ${size}")
    endif()
endforeach()

# The metainfo file names its icon, so software centres take it as whole and
# want its categories too: those of the desktop file.
file(READ "${desktop_file}" desktop_text)
string(REGEX MATCH "\nCategories=([^\n]*)" _ "${desktop_text}")
string(REGEX REPLACE ";$" "" desktop_categories "${CMAKE_MATCH_1}")
file(READ "${metainfo}" metainfo_text)
string(REGEX MATCHALL "<category>[^<]*</category>" metainfo_categories "${metainfo_text}")
list(TRANSFORM metainfo_categories REPLACE "</?category>" "")
if(NOT metainfo_categories STREQUAL desktop_categories)
    message(FATAL_ERROR "The metainfo file's categories, \"${metainfo_categories}\", "
        "are not the desktop file's, \"${desktop_categories}\"")
endif()

# The validators take the tree under the prefix and the data folder in it.
set(ROOT "${root}")
file(RELATIVE_PATH DATADIR "${root}" "${DATADIR}")
include("${CMAKE_CURRENT_LIST_DIR}/validate_desktop_files.cmake")

file(REMOVE_RECURSE "${DESTDIR}")
message(STATUS "The installed program, desktop file, icons and metainfo file validate")
