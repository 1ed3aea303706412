# Shows that the check of cmake/check_record_questions.cmake fails where it must (run by
# CTest as `cmake -P`). The rooms' sources are copied into WORK_DIR and checked: as they
# are, when the check passes; with a planted source in cards/ that asks each thing the
# check forbids, when it fails naming each planted line; with the same lines in data/ or
# in comments, and with fields of the same names, when it passes; and with an allowed
# line no longer written, when it fails naming the entry.
# Arguments: -DSOURCE_DIR=... -DWORK_DIR=... for the copy.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/rooms.cmake)

set(tree "${WORK_DIR}/tree")
copy_room_sources("${SOURCE_DIR}" "${tree}")

# check(EXPECT what): runs the check on the copy; EXPECT is "pass" or a list of texts its
# failure must each hold.
function(check expect what)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${tree}" -P "${CMAKE_CURRENT_LIST_DIR}/check_record_questions.cmake"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect STREQUAL "pass")
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "The check fails on ${what}:\n${out}${err}")
    endif()
  else()
    if(result EQUAL 0)
      message(FATAL_ERROR "The check does not fail on ${what}:\n${out}${err}")
    endif()
    foreach(text ${expect})
      string(FIND "${err}" "${text}" at)
      if(at LESS 0)
        message(FATAL_ERROR "The check on ${what} does not name \"${text}\":\n${out}${err}")
      endif()
    endforeach()
  endif()
  message(STATUS "The check on ${what}: as it must.")
endfunction()

check(pass "the copy of the sources")

# One line for each thing asked the wrong way, numbered as the check must name it.
set(planted_lines
    "#include \"data/game_data.h\"\n"
    "int last_piece() { return piece_count - 1\; }\n"
    "bool past(int p) { return p >= static_cast<int>(piece_array.size())\; }\n"
    "int classes() { return static_cast<int>(class_array.size())\; }\n"
    "void fill(int pool) { ++pool_array[static_cast<std::size_t>(pool)].piece_count\; }\n"
    "void count() {\n  piece_count = 0\;\n}\n")
string(CONCAT planted ${planted_lines})
file(WRITE "${tree}/cards/planted_question.cpp" "${planted}")
set(named
    "cards/planted_question.cpp:2: int last_piece() { return piece_count - 1"
    "cards/planted_question.cpp:3: bool past(int p)"
    "cards/planted_question.cpp:4: int classes()"
    "cards/planted_question.cpp:5: void fill(int pool)"
    "cards/planted_question.cpp:7: piece_count = 0")
check("${named}" "a source of cards/ asking each the wrong way")
file(REMOVE "${tree}/cards/planted_question.cpp")

# The same lines in data/, which keeps the records; and, in cards/, in comments and as
# fields and names that only hold the words.
file(WRITE "${tree}/data/planted_question.cpp" "${planted}")
file(WRITE "${tree}/cards/planted_question.cpp"
     "// piece_count - 1, piece_array.size() and pool_array[0].piece_count, said in a comment\n"
     "int on(const std::vector<int>& hex_piece_counts) { return hex_piece_counts[0] + record.piece_count + move::piece_count\; }\n"
     "int moving_piece_count()\;\n")
check(pass "the same lines in data/, and the words in comments and other names")
file(REMOVE "${tree}/data/planted_question.cpp" "${tree}/cards/planted_question.cpp")

# An allowed line no longer written is named, so that the list keeps only what stays.
file(READ "${tree}/board/stack_def_forms.cpp" source)
string(REPLACE "class_list_rows.assign(class_array.size(), -1)" "class_list_rows.assign(class_records() + 1, -1)" changed "${source}")
if(changed STREQUAL source)
  message(FATAL_ERROR "board/stack_def_forms.cpp no longer holds the allowed line the check is tried on")
endif()
file(WRITE "${tree}/board/stack_def_forms.cpp" "${changed}")
check("the allowed line \"board/stack_def_forms.cpp: class_list_rows.assign" "an allowed line no longer written")
file(REMOVE_RECURSE "${tree}")
