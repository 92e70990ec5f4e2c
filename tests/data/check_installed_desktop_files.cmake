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

set(app_id io.github.bukvy.Bukvy)
set(root "${DESTDIR}/usr")
set(desktop_file "${root}/${DATADIR}/applications/${app_id}.desktop")
set(metainfo "${root}/${DATADIR}/metainfo/${app_id}.metainfo.xml")
foreach(file
        "${root}/${GAMESDIR}/bukvy"
        "${root}/${MANDIR}/man6/bukvy.6"
        "${desktop_file}"
        "${metainfo}"
        "${root}/${DATADIR}/icons/hicolor/32x32/apps/${app_id}.png"
        "${root}/${DATADIR}/icons/hicolor/scalable/apps/${app_id}.svg")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "cmake --install did not install ${file}")
    endif()
endforeach()

set(ROOT "${root}")
include("${CMAKE_CURRENT_LIST_DIR}/validate_desktop_files.cmake")

file(REMOVE_RECURSE "${DESTDIR}")
message(STATUS "The installed program, desktop file, icons and metainfo file validate")
