# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers

# cmake -D VERSION=x.y.z -D TOP=source-folder -P check_version.cmake
# The version project() sets is the one the manual page's title line, the
# newest release of the metainfo file and the top entry of the package's
# changelog give.
set(faults "")

file(READ "${TOP}/data/bukvy.6" page)
if(NOT "\n${page}" MATCHES "\n\\.TH [^\n]*\"bukvy ([^\"]*)\"")
    string(APPEND faults "\n  data/bukvy.6 has no .TH line naming \"bukvy VERSION\"")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    string(APPEND faults "\n  data/bukvy.6 says bukvy ${CMAKE_MATCH_1}")
endif()

# AppStream lists the releases newest first.
file(READ "${TOP}/data/io.github.bukvy.Bukvy.metainfo.xml" metainfo)
if(NOT metainfo MATCHES "<release [^>]*version=\"([^\"]*)\"")
    string(APPEND faults "\n  the metainfo file names no release")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    string(APPEND faults "\n  the metainfo file's newest release is ${CMAKE_MATCH_1}")
endif()

# The upstream part of the package's version: no epoch, no Debian revision.
file(STRINGS "${TOP}/debian/changelog" top LIMIT_COUNT 1)
if(NOT top MATCHES "^bukvy \\(([0-9]+:)?([^)-]*)(-[^)]*)?\\)")
    string(APPEND faults "\n  debian/changelog does not start with an entry for bukvy: ${top}")
elseif(NOT CMAKE_MATCH_2 STREQUAL VERSION)
    string(APPEND faults "\n  debian/changelog's top entry is ${CMAKE_MATCH_2}")
endif()

if(NOT faults STREQUAL "")
    message(FATAL_ERROR "The version is ${VERSION} (CMakeLists.txt's project()), but:${faults}")
endif()
message(STATUS "The manual page, the metainfo file and debian/changelog give version ${VERSION}")
