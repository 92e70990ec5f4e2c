# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers

# cmake -D OBJECT=file -D COPY=dir -D EXPECT=object|failure -D LOG=file -P check_copy.cmake
# Whether one copy of the layout, in COPY, came to what it should in the
# build that build_copies.cmake made: its object file, or a compile error
# in the code generated from it.
file(READ ${LOG} said)
if(EXPECT STREQUAL "object")
    if(NOT EXISTS ${OBJECT})
        message(FATAL_ERROR "The stored layout did not compile:\n${said}")
    endif()
    return()
endif()
if(EXISTS ${OBJECT})
    message(FATAL_ERROR "The layout in ${COPY} compiled, though it names what nothing has")
endif()
string(REGEX MATCHALL "[^\n]*error[^\n]*" errors "${said}")
foreach(error IN LISTS errors)
    string(FIND "${error}" "${COPY}/ui_unit1.h:" at)
    if(at GREATER_EQUAL 0)
        message(STATUS "Failed as it should: ${error}")
        return()
    endif()
endforeach()
message(FATAL_ERROR "The layout in ${COPY} did not build, but not for an error in its code:\n${said}")
