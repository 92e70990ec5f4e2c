# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers

# Checks that the tree's C++ files are as clang-format makes them with the
# tree's .clang-format. Run with cmake -P, -DTOP=the source folder and
# -DCLANG_FORMAT=the program.

cmake_minimum_required(VERSION 3.25)

set(files "")
foreach(folder IN ITEMS bench components src test_support tests)
    file(GLOB_RECURSE found "${TOP}/${folder}/*.cpp" "${TOP}/${folder}/*.h")
    list(APPEND files ${found})
endforeach()
list(SORT files)
execute_process(COMMAND "${CLANG_FORMAT}" --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror --style=file ${files}
    WORKING_DIRECTORY "${TOP}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${version}: the files above are not as .clang-format has them; "
        "clang-format -i --style=file FILE formats one")
endif()
