# Shows that the record check (record-check, built from tests/tools/record_check.cpp) fails
# where it must (run by CTest as `cmake -P`). The rooms' sources are copied into WORK_DIR
# and checked: as they are, when the check passes; with a planted source in cards/ that
# asks each thing the check forbids, when it fails naming each planted line; with each way
# of writing such a use planted alone, when it fails naming that line; with the same lines
# in data/, in comments and strings, and with names that only hold the words, when it
# passes; and with an allowed line no longer written, when it fails naming the entry.
# Arguments: -DCHECKER=record-check's path -DSOURCE_DIR=... -DWORK_DIR=... for the copy.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/rooms.cmake)

set(tree "${WORK_DIR}/tree")
copy_room_sources("${SOURCE_DIR}" "${tree}")

# check(EXPECT what [TEXT...]): runs the check on the copy; EXPECT is "pass" or "fail", and
# a failure must hold each TEXT.
function(check expect what)
  execute_process(COMMAND "${CHECKER}" "${tree}" ${VEXILLO_ROOMS}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  judge_planted_check("${expect}" "${what}" "${result}" "${out}${err}" ${ARGN})
endfunction()

check(pass "the copy of the sources")

# One line for each thing asked the wrong way, numbered as the check must name it.
string(CONCAT planted
       "#include \"data/game_data.h\"\n"
       "int last_piece() { return piece_count - 1; }\n"
       "bool past(int p) { return p >= static_cast<int>(piece_array.size()); }\n"
       "int classes() { return static_cast<int>(class_array.size()); }\n"
       "void fill(int pool) { ++pool_array[static_cast<std::size_t>(pool)].piece_count; }\n"
       "void count() {\n  piece_count = 0;\n}\n")
file(WRITE "${tree}/cards/planted_question.cpp" "${planted}")
check(fail "a source of cards/ asking each the wrong way"
      "cards/planted_question.cpp:2: int last_piece() { return piece_count - 1"
      "cards/planted_question.cpp:3: bool past(int p)"
      "cards/planted_question.cpp:4: int classes()"
      "cards/planted_question.cpp:5: void fill(int pool)"
      "cards/planted_question.cpp:7: piece_count = 0")
file(REMOVE "${tree}/cards/planted_question.cpp")

# fails_on(what LINE ANSWER CODE): CODE planted alone in cards/ fails the check, which names
# its line LINE and ANSWER, what to ask instead.
set(ask_count "ask counted_piece_records")
set(ask_pieces "ask in_piece_array")
set(ask_classes "ask in_class_array")
set(ask_pool "ask data/pools.h")
function(fails_on what line answer code)
  file(WRITE "${tree}/cards/planted_use.cpp" "${code}")
  check(fail "${what}" "cards/planted_use.cpp:${line}: " "(${answer}")
  file(REMOVE "${tree}/cards/planted_use.cpp")
endfunction()

# Each way of writing a use, as a formatter or a hurried hand writes it: what it is, the
# line the check names, what it says to ask, the code.
fails_on("the count named from the global scope"        1 "${ask_count}"  "int last() { return ::piece_count - 1; }\n")
fails_on("a member of the name outside data/"           2 "${ask_count}"  "struct tally {\n  int piece_count = 0;\n};\n")
fails_on("a space before the size's call"               1 "${ask_pieces}" "std::size_t n = piece_array.size ();\n")
fails_on("spaces around the size's dot"                 1 "${ask_pieces}" "std::size_t n = piece_array . size( );\n")
fails_on("the size asked of std::size"                  1 "${ask_pieces}" "std::size_t n = std::size(piece_array);\n")
fails_on("the size asked of std::ssize"                 1 "${ask_classes}" "auto n = std::ssize(class_array);\n")
fails_on("the size asked of std::ranges::size"          1 "${ask_classes}" "auto n = std::ranges::size(::class_array);\n")
fails_on("the size's dot on the next line"              1 "${ask_classes}" "auto n = class_array\n    .size();\n")
fails_on("a comment between the array and size"         1 "${ask_classes}" "auto n = class_array /* all */ .size();\n")
fails_on("a pool's count through at()"                  1 "${ask_pool}"   "int n = pool_array.at(i).piece_count;\n")
fails_on("the index and the count on two lines"         2 "${ask_pool}"   "int n = pool_array[i]\n            .piece_count;\n")
fails_on("an index holding brackets"                    1 "${ask_pool}"   "int n = pool_array[order[i]].piece_count;\n")
fails_on("a pool's count through a reference"           2 "${ask_pool}"   "const pool_struct& pool = pool_array[0];\nint n = pool.piece_count;\n")
fails_on("a pool's count through a pointer"             1 "${ask_pool}"   "int n = pool->piece_count;\n")
fails_on("a pointer to the count member"                1 "${ask_pool}"   "auto member = &pool_struct::piece_count;\n")
fails_on("\"//\" in a string before the use"            1 "${ask_count}"  "show(\"http://x\"); int n = piece_count;\n")
fails_on("a quote in a character before the use"        1 "${ask_count}"  "char q = '\"'; int n = piece_count;\n")
fails_on("a quote in a comment before the use"          1 "${ask_count}"  "/* \" */ int n = piece_count; /* \" */\n")
fails_on("a name split by a line's backslash"           1 "${ask_count}"  "int n = piece_\\\ncount;\n")
fails_on("a digit separator before the use"             1 "${ask_count}"  "int n = 1'000 + piece_count;\n")

# The files/ readers and writers keep their own access to a pool's count, and no more: the
# piece count is asked there as anywhere.
file(WRITE "${tree}/files/planted_use.cpp" "int last() { return piece_count - 1; }\n")
check(fail "the piece count in files/" "files/planted_use.cpp:1: " "(${ask_count}")
file(REMOVE "${tree}/files/planted_use.cpp")

# The same lines in data/, which keeps the records; and, in cards/, in comments and strings,
# and as names that only hold the words.
file(WRITE "${tree}/data/planted_question.cpp" "${planted}")
file(WRITE "${tree}/cards/planted_question.cpp"
     "// piece_count - 1, piece_array.size() and pool_array[0].piece_count, said in a comment\n"
     "/* std::size(piece_array) and\n   class_array.size(), said in a block */\n"
     "const char* said = \"piece_count and class_array.size()\";\n"
     "const char* raw = R\"x(pool.piece_count)\" and piece_count)x\";\n"
     "const char* wide = u8\"::piece_count\";\n"
     "char c = '\\'';\n"
     "int on(const std::vector<int>& hex_piece_counts) { return hex_piece_counts[0] + move::piece_count; }\n"
     "int moving_piece_count();\n"
     "int pieces = in.get(reveals::piece_count) + piece_count_of_players + piece_array_rows.size();\n")
check(pass "the same lines in data/, and the words in comments, strings and other names")
file(REMOVE "${tree}/data/planted_question.cpp" "${tree}/cards/planted_question.cpp")

# An allowed line is read as tokens too: written over two lines and spaced, it stays allowed.
file(READ "${tree}/board/stack_def_forms.cpp" source)
set(allowed_text "class_list_rows.assign(class_array.size(), -1)")
string(FIND "${source}" "${allowed_text}" at)
if(at LESS 0)
  message(FATAL_ERROR "board/stack_def_forms.cpp no longer holds the allowed line the check is tried on")
endif()
string(REPLACE "${allowed_text}" "class_list_rows.assign(\n      class_array.size (), -1)" changed "${source}")
file(WRITE "${tree}/board/stack_def_forms.cpp" "${changed}")
check(pass "an allowed line written over two lines")

# An allowed line no longer written is named, so that the list keeps only what stays.
string(REPLACE "${allowed_text}" "class_list_rows.assign(class_records() + 1, -1)" changed "${source}")
file(WRITE "${tree}/board/stack_def_forms.cpp" "${changed}")
check(fail "an allowed line no longer written" "the allowed line \"board/stack_def_forms.cpp: class_list_rows.assign")
file(REMOVE_RECURSE "${tree}")
