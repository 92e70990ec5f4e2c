# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers

# Validates the desktop files installed under a /usr tree with this machine's
# desktop-file-validate and appstreamcli, pedantic hints included: any word
# from either fails, but for the few findings allowed below, each with its
# reason. Run with cmake -P and -DROOT=the tree (/usr for the installed
# package); DATADIR (default share), DESKTOP_FILE_VALIDATE and APPSTREAMCLI
# may be given, the tools are looked up otherwise.
# check_installed_desktop_files.cmake includes it after installing a build.

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED DATADIR)
    set(DATADIR share)
endif()
# find_tool(VARIABLE NAME): the tool's path in VARIABLE, unless given.
macro(find_tool variable name)
    if(NOT EXISTS "${${variable}}")
        find_program(${variable} ${name})
        if(NOT ${variable})
            message(FATAL_ERROR "${name} was not found: scripts/setup.sh installs it")
        endif()
    endif()
endmacro()
find_tool(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_tool(APPSTREAMCLI appstreamcli)

# run(WHAT COMMAND...): runs the command; its status goes to status, what it
# wrote (both streams) to said.
function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
    set(status "${status}" PARENT_SCOPE)
    set(said "${said}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${APPSTREAMCLI} --version OUTPUT_VARIABLE version_text)
if(NOT version_text MATCHES "([0-9]+\\.[0-9]+(\\.[0-9]+)?)")
    message(FATAL_ERROR "appstreamcli --version did not say its version: ${version_text}")
endif()
set(appstream_version "${CMAKE_MATCH_1}")

# What appstreamcli may say, as "SEVERITY tag hint". The component id is
# reverse-DNS in the mixed case of D-Bus names, as the desktop file's name
# and the id the program gives Qt are: the pedantic hint against capitals
# would have all three renamed.
set(allowed "P cid-contains-uppercase-letter io.github.bukvy.Bukvy")
# The developer is named in <developer>, which AppStream 1.0 introduced and
# whose <developer_name> it deprecates; validators before 1.0 call it an
# unknown tag, an info that --strict fails on.
if(appstream_version VERSION_LESS 1.0)
    list(APPEND allowed "I unknown-tag developer")
endif()

# appstream(WHAT ARGUMENTS...): runs appstreamcli at the pedantic level and
# fails on any finding not allowed, or on a failure no finding explains.
function(appstream what)
    run("${what}" ${APPSTREAMCLI} ${ARGN})
    string(REGEX MATCHALL "(^|\n)[ \t]*[EWIP]: [^\n]*" findings "${said}")
    set(unexpected "")
    set(excused "")
    foreach(finding IN LISTS findings)
        string(STRIP "${finding}" finding)
        # "I: io.github.bukvy.Bukvy:15: unknown-tag developer"
        if(finding MATCHES "^([EWIP]): [^ ]+ ([a-z0-9-]+) ?(.*)$")
            string(STRIP "${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3}" finding)
        endif()
        if(finding IN_LIST allowed)
            list(APPEND excused "${finding}")
        else()
            string(APPEND unexpected "\n  ${finding}")
        endif()
    endforeach()
    if(NOT unexpected STREQUAL "" OR (NOT status EQUAL 0 AND excused STREQUAL ""))
        message(FATAL_ERROR "appstreamcli ${appstream_version}: ${what} (status ${status}) found${unexpected}\n${said}")
    endif()
    if(excused)
        list(JOIN excused ", " excused)
        message(STATUS "appstreamcli ${appstream_version}: ${what} said only what is allowed: ${excused}")
    endif()
endfunction()

set(app_id io.github.bukvy.Bukvy)
set(desktop_file "${ROOT}/${DATADIR}/applications/${app_id}.desktop")
set(metainfo "${ROOT}/${DATADIR}/metainfo/${app_id}.metainfo.xml")
foreach(file "${desktop_file}" "${metainfo}")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "${file} is not installed")
    endif()
endforeach()

# desktop-file-validate exits 0 on warnings and hints: any word from it fails.
run("desktop-file-validate" ${DESKTOP_FILE_VALIDATE} "${desktop_file}")
if(NOT status EQUAL 0 OR NOT said STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate (status ${status}) found fault with ${desktop_file}:\n${said}")
endif()
# --strict fails on infos too, a missing content rating among them.
appstream("validate ${metainfo}" validate --no-net --strict --pedantic "${metainfo}")
# The metainfo file seen beside the desktop file and icon it names.
appstream("validate-tree ${ROOT}" validate-tree --no-net --strict --pedantic "${ROOT}")
message(STATUS "desktop-file-validate and appstreamcli ${appstream_version} find nothing wrong with the desktop files under ${ROOT}")
