# Checks that each translation holds every text the sources give Qt's translator, finished, and
# no text the sources no longer have. lupdate brings a copy of each .ts file up to date with the
# sources, and the copy must come out with no entry unfinished (a new text) or vanished (a text
# since removed or changed): a text changed without `cmake --build build --target
# update_translations` and its English fails here, wherever in the program it is shown.
# usage: cmake -DLUPDATE=PROGRAM -DSOURCES=DIR -DTS_FILES="A.ts;B.ts" -DWORK=DIR
#              -P check_translations.cmake
#
# Copyright (C) 2026 The mechanisms authors
# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(problems "")
foreach(ts IN LISTS TS_FILES)
    get_filename_component(name "${ts}" NAME)
    file(COPY_FILE "${ts}" "${WORK}/${name}")
    execute_process(COMMAND "${LUPDATE}" "${SOURCES}" -ts "${WORK}/${name}" -locations none
                    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
    if(NOT status EQUAL 0)
        string(APPEND problems "lupdate could not read the sources for ${name}:\n${said}\n")
        continue()
    endif()
    file(READ "${WORK}/${name}" updated)
    # Semicolons (in &apos; and the like) would split the matches below into list items.
    string(REPLACE ";" "," updated "${updated}")
    # Each message as "source => state", for the messages that are not finished.
    string(REGEX MATCHALL
           "<source>[^<]*</source>[^<]*(<[a-z]*comment>[^<]*</[a-z]*comment>[^<]*)*<translation type=\"[a-z]+\""
           stale "${updated}")
    foreach(message IN LISTS stale)
        string(REGEX REPLACE "<source>([^<]*)</source>.*type=\"([a-z]+)\"" "\\1 (\\2)" entry
               "${message}")
        string(APPEND problems "${name}: ${entry}\n")
    endforeach()
endforeach()
if(problems)
    message(FATAL_ERROR "The translations are not those of the sources; run "
                        "`cmake --build build --target update_translations` and give every "
                        "unfinished text its translation:\n${problems}")
endif()
message(STATUS "Every translation holds the sources' texts, all finished")
