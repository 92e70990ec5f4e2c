# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers

# cmake -D OBJECTS=a|b -D COPY=dir -D EXPECT=object|failure -D LOG=file -P check_copy.cmake
# Whether one copy of the layout, in COPY, came to what it should in the
# build that build_copies.cmake made: all its object files, or a compile
# error in the code generated from it (its header and the checks of its
# customwidgets, all in COPY).
file(READ ${LOG} said)
string(REPLACE "|" ";" objects "${OBJECTS}")
set(built TRUE)
foreach(each IN LISTS objects)
    if(NOT EXISTS ${each})
        set(built FALSE)
    endif()
endforeach()
if(EXPECT STREQUAL "object")
    if(NOT built)
        message(FATAL_ERROR "The stored layout did not compile:\n${said}")
    endif()
    return()
endif()
if(built)
    message(FATAL_ERROR "The layout in ${COPY} compiled, though it names what nothing has")
endif()
string(REGEX MATCHALL "[^\n]*error[^\n]*" errors "${said}")
foreach(error IN LISTS errors)
    string(FIND "${error}" "${COPY}/" at)
    if(at GREATER_EQUAL 0)
        message(STATUS "Failed as it should: ${error}")
        return()
    endif()
endforeach()
message(FATAL_ERROR "The layout in ${COPY} did not build, but not for an error in its code:\n${said}")
