# Checks that includes point down the layers (run by CTest as `cmake -P`):
#   - every top-level folder with sources is a room placed in the order of cmake/rooms.cmake
#     (or one of the folders that are not the program's), and every room of the order is
#     there;
#   - a room's sources include only their own room and the rooms before it, but for the
#     pairs the tables of cmake/rooms.cmake allow; each allowed pair is still needed, and
#     at most three are kept for good;
#   - no program folder includes Qt (only platform/ does);
#   - the model's sources include only the model's own headers and the platform's
#     headers that need no widgets.
# Arguments: -DSOURCE_DIR=... -DMODEL_SOURCES=a.cpp;b.cpp -DMODEL_HEADERS=a.h;b.h
#            -DPLATFORM_BASE_HEADERS=platform/x.h;...

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/rooms.cmake)

set(failures "")

# ---- the rooms are the program's folders -------------------------------------------------

file(GLOB entries LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
set(folders_with_sources "")
foreach(entry ${entries})
  # Build folders (with their generated sources) and hidden folders are no part of the tree.
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${entry}" OR entry MATCHES "^\\." OR EXISTS "${SOURCE_DIR}/${entry}/CMakeCache.txt")
    continue()
  endif()
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${entry}/*.cpp" "${SOURCE_DIR}/${entry}/*.h")
  if(sources)
    list(APPEND folders_with_sources ${entry})
  endif()
endforeach()
foreach(folder ${folders_with_sources})
  if(NOT folder IN_LIST VEXILLO_ROOMS AND NOT folder IN_LIST VEXILLO_NOT_ROOMS)
    list(APPEND failures "${folder}/ has sources but no place in the order of rooms (cmake/rooms.cmake)")
  endif()
endforeach()
foreach(room ${VEXILLO_ROOMS})
  if(NOT room IN_LIST folders_with_sources)
    list(APPEND failures "the room ${room}/ of the order has no sources")
  endif()
endforeach()

# ---- the allowed pairs ---------------------------------------------------------------------

# Each table entry "from -> to: why" becomes the pair "from->to"; allowed_pairs
# keep them in table order, with their table's name for the messages.
set(allowed_pairs "")
foreach(table VEXILLO_UPWARD_INCLUDES)
  foreach(entry ${${table}})
    if(NOT entry MATCHES "^([a-z_]+) -> ([a-z_]+): .+$")
      list(APPEND failures "${table}: \"${entry}\" is not \"from -> to: why\"")
      continue()
    endif()
    set(from ${CMAKE_MATCH_1})
    set(to ${CMAKE_MATCH_2})
    list(FIND VEXILLO_ROOMS ${from} from_index)
    list(FIND VEXILLO_ROOMS ${to} to_index)
    if(from_index LESS 0 OR to_index LESS 0 OR NOT to_index GREATER from_index)
      list(APPEND failures "${table}: \"${entry}\" names no include against the order")
      continue()
    endif()
    list(APPEND allowed_pairs "${from}->${to}")
  endforeach()
endforeach()
list(LENGTH VEXILLO_UPWARD_INCLUDES kept)
if(kept GREATER 3)
  list(APPEND failures "VEXILLO_UPWARD_INCLUDES keeps ${kept} pairs against the order: at most three may stand")
endif()

# ---- every include points down -------------------------------------------------------------

set(used_pairs "")
foreach(room ${VEXILLO_ROOMS})
  list(FIND VEXILLO_ROOMS ${room} room_index)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${room}/*.cpp" "${SOURCE_DIR}/${room}/*.h")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" target "${line}")
      string(STRIP "${line}" line)
      if(target IN_LIST VEXILLO_NOT_ROOMS)
        list(APPEND failures "${name}: ${line} (the program includes nothing of ${target}/)")
        continue()
      endif()
      list(FIND VEXILLO_ROOMS ${target} target_index)
      if(target_index GREATER room_index)
        if("${room}->${target}" IN_LIST allowed_pairs)
          list(APPEND used_pairs "${room}->${target}")
        else()
          list(APPEND failures "${name}: ${line} (${room}/ is below ${target}/: reach it through a hook)")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()
foreach(pair ${allowed_pairs})
  if(NOT pair IN_LIST used_pairs)
    string(REPLACE "->" " -> " pair "${pair}")
    list(APPEND failures "the allowed pair ${pair} has no include left: take it out of cmake/rooms.cmake")
  endif()
endforeach()

# ---- Qt stays in the platform layer --------------------------------------------------------

set(program_folders ${VEXILLO_ROOMS})
list(REMOVE_ITEM program_folders platform resources)
foreach(folder ${program_folders})
  file(GLOB sources "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^#include <Q")
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
    foreach(line ${includes})
      list(APPEND failures "${name}: ${line} (only platform/ includes Qt)")
    endforeach()
  endforeach()
endforeach()

# ---- the model includes nothing of the windows ---------------------------------------------

set(allowed ${MODEL_HEADERS} ${PLATFORM_BASE_HEADERS})
foreach(source ${MODEL_SOURCES} ${MODEL_HEADERS})
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^#include \"")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    if(NOT header IN_LIST allowed)
      list(APPEND failures "${source}: includes ${header}, which is not part of the model")
    endif()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes that point the wrong way:\n  ${text}")
endif()
message(STATUS "Every include points down the layers.")
