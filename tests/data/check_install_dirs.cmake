# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers

# cmake -D TOP=source-folder -D SCRATCH=folder -P check_install_dirs.cmake
# Configures the tree in SCRATCH with the install directories given on the
# command line without a type, as packagers give them: each stays as given,
# relative to the prefix, and is not made absolute against the folder
# cmake was started in.
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${TOP} -B ${SCRATCH}/build -DBUILD_TESTING=OFF -DBUKVY_BENCH=OFF
        -DBUKVY_INSTALL_GAMESDIR=lib/games -DCMAKE_INSTALL_DATADIR=share
    WORKING_DIRECTORY ${SCRATCH}
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "Configuring the tree failed (${status}):\n${said}")
endif()
load_cache(${SCRATCH}/build READ_WITH_PREFIX cached_ BUKVY_INSTALL_GAMESDIR CMAKE_INSTALL_DATADIR)
file(REMOVE_RECURSE "${SCRATCH}")
foreach(pair IN ITEMS "BUKVY_INSTALL_GAMESDIR=lib/games" "CMAKE_INSTALL_DATADIR=share")
    string(REGEX MATCH "^([^=]*)=(.*)$" _ "${pair}")
    if(NOT cached_${CMAKE_MATCH_1} STREQUAL CMAKE_MATCH_2)
        message(FATAL_ERROR "${CMAKE_MATCH_1}=${CMAKE_MATCH_2} on the command line became ${cached_${CMAKE_MATCH_1}}")
    endif()
endforeach()
message(STATUS "The install directories given on the command line stay relative to the prefix")
