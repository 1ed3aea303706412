# Shows that the check of cmake/check_layers.cmake fails where it must (run by CTest as
# `cmake -P`). The rooms' sources are copied into WORK_DIR and checked three times: as they
# are, when the check passes; with a source in data/ that includes a header of cards/, when
# it fails naming that line; and with a new folder of sources that has no place in the
# order, when it fails naming the folder.
# Arguments: those of check_layers.cmake, and -DWORK_DIR=... for the copy.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/rooms.cmake)

set(tree "${WORK_DIR}/tree")
copy_room_sources("${SOURCE_DIR}" "${tree}")

# check(EXPECT what [TEXT...]): runs the check on the copy; EXPECT is "pass" or "fail", and
# a failure must hold each TEXT.
function(check expect what)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${tree}" "-DMODEL_SOURCES=${MODEL_SOURCES}"
                          "-DMODEL_HEADERS=${MODEL_HEADERS}" "-DPLATFORM_BASE_HEADERS=${PLATFORM_BASE_HEADERS}"
                          -P "${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  judge_planted_check("${expect}" "${what}" "${result}" "${out}${err}" ${ARGN})
endfunction()

check(pass "the copy of the sources")

file(WRITE "${tree}/data/planted_include.cpp" "#include \"data/game_data.h\"\n#include \"cards/cards_services.h\"\n")
check(fail "an include from data/ into cards/"
      "data/planted_include.cpp: #include \"cards/cards_services.h\" (data/ is below cards/")
file(REMOVE "${tree}/data/planted_include.cpp")

file(WRITE "${tree}/maps/new_room.cpp" "#include \"data/game_data.h\"\n")
check(fail "a new folder of sources" "maps/ has sources but no place in the order of rooms")
file(REMOVE_RECURSE "${tree}")
