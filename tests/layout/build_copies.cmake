# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers

# cmake -D BUILD=dir -D OBJECTS=a|b -D KEEP_GOING=flags -D LOG=file -P build_copies.cmake
# Builds every copy of the layout in one go, from scratch, and keeps what
# the compiler said in LOG. Which copies built is for the checks to judge.
string(REPLACE "|" ";" objects "${OBJECTS}")
string(REPLACE "|" ";" keep_going "${KEEP_GOING}")
# An object from an earlier build must not stand in for this one.
file(REMOVE ${objects})
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target layout_copies --parallel 3 -- ${keep_going}
    OUTPUT_VARIABLE said ERROR_VARIABLE said)
file(WRITE ${LOG} "${said}")
