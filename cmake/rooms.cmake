# The program's rooms: its top-level source folders, lowest first. A source may include
# the headers of its own room and of the rooms before it, never of a room after it: the
# records and the file formats at the bottom, the board drawing above them, the subsystems
# above that, the main window on top. What a lower room needs of a higher one while the
# program runs reaches it through a hook, filled in app/room_hooks.cpp.
set(VEXILLO_ROOMS
    platform resources data ui files board history players convert extras cards pieces play app)

# Top-level folders with sources that are not the program's: the tests, the benchmarks and
# the demo game's generator stand above every room and may include any of them.
set(VEXILLO_NOT_ROOMS tests bench demo)

# Includes against the order that are allowed, one pair a line, "from -> to: why". Each
# pair is one the work of the rooms lays out both ways; at most three may stand. A pair no include
# needs any more fails the check, so that the table lists only what is true.
set(VEXILLO_UPWARD_INCLUDES
)

# The rooms' headers and sources of `source` copied afresh into `destination`, where a
# check of the rooms is tried on planted lines without touching the tree.
function(copy_room_sources source destination)
  file(REMOVE_RECURSE "${destination}")
  foreach(room ${VEXILLO_ROOMS})
    file(COPY "${source}/${room}" DESTINATION "${destination}" FILES_MATCHING PATTERN "*.h" PATTERN "*.cpp")
  endforeach()
endfunction()

# judge_planted_check(EXPECT what RESULT OUTPUT [TEXT...]): a check of the rooms, run on such
# a copy, ended as it must: EXPECT "pass" with status 0, or "fail" with another status and
# an OUTPUT that holds each TEXT; else the script that planted the lines fails, saying what.
function(judge_planted_check expect what result output)
  if(expect STREQUAL "pass")
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "The check fails on ${what}:\n${output}")
    endif()
  else()
    if(result EQUAL 0)
      message(FATAL_ERROR "The check does not fail on ${what}:\n${output}")
    endif()
    foreach(text ${ARGN})
      string(FIND "${output}" "${text}" at)
      if(at LESS 0)
        message(FATAL_ERROR "The check on ${what} does not name \"${text}\":\n${output}")
      endif()
    endforeach()
  endif()
  message(STATUS "The check on ${what}: as it must.")
endfunction()
