# Checks that which record an index names is asked of the records' own questions (run by
# CTest as `cmake -P`): outside data/, no source of the rooms reads or sets piece_count,
# takes piece_array.size() or class_array.size(), or touches a pool's count as
# pool_array[...].piece_count. Each line that does is named. Comments are not read; a
# member or a field of the same name (hex_piece_counts, move::piece_count, a pool
# record's piece_count through a reference) is no use of these.
# Arguments: -DSOURCE_DIR=...

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/rooms.cmake)

# What is looked for, each with what to ask instead.
set(word_start "(^|[^A-Za-z0-9_.:>])")
set(patterns
    "${word_start}piece_count([^A-Za-z0-9_(]|$)"
    "piece_array\\.size\\(\\)"
    "class_array\\.size\\(\\)"
    "pool_array\\[[^]]*\\]\\.piece_count")
set(answers
    "ask counted_piece_records or before_piece_end, set it by count_pieces_to_array_end or count_pieces_to_end_record"
    "ask in_piece_array, piece_record or piece_records_before_end"
    "ask in_class_array, class_record or class_records"
    "ask data/pools.h: pool_piece_count, raise_pool_count, lower_pool_count, set_pool_count")

# The lines that stay: each sizes a table of one row per class record, or keeps the
# array's size to put it back, and asks nothing of a record. "file: text: why", the text
# a part of the line (without its semicolons); every entry must still be needed.
set(allowed_lines
    "board/stack_def_forms.cpp: class_list_rows.assign(class_array.size(), -1): a row for every class record"
    "history/replay.cpp: last_deletion(class_array.size(), 0): a deletion for every class record"
    "pieces/class_editor_form.cpp: size_before_pending = class_array.size(): the size a cancelled class goes back to")

set(failures "")
set(used_allowed "")
set(rooms ${VEXILLO_ROOMS})
list(REMOVE_ITEM rooms data)
foreach(room ${rooms})
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${room}/*.cpp" "${SOURCE_DIR}/${room}/*.h")
  foreach(source ${sources})
    file(READ "${source}" content)
    if(NOT content MATCHES "piece_count|piece_array\\.size|class_array\\.size")
      continue()
    endif()
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
    # One list entry a line: the characters a CMake list splits at or groups by are
    # stood in for, and put back in each line before it is read.
    string(REPLACE ";" "<semicolon>" content "${content}")
    string(REPLACE "[" "<open>" content "${content}")
    string(REPLACE "]" "<close>" content "${content}")
    string(REPLACE "\n" ";" lines "${content}")
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      string(REGEX REPLACE "//.*$" "" code "${line}")
      string(STRIP "${code}" code)
      if(NOT code MATCHES "piece_count|piece_array\\.size|class_array\\.size")
        continue()
      endif()
      string(REPLACE "<semicolon>" ";" code "${code}")
      string(REPLACE "<open>" "[" code "${code}")
      string(REPLACE "<close>" "]" code "${code}")
      set(index 0)
      foreach(pattern ${patterns})
        if(code MATCHES "${pattern}")
          set(allowed FALSE)
          set(entry_index 0)
          foreach(entry ${allowed_lines})
            string(REGEX REPLACE "^([^:]+): (.+): [^:]+$" "\\1" entry_file "${entry}")
            string(REGEX REPLACE "^([^:]+): (.+): [^:]+$" "\\2" entry_text "${entry}")
            string(FIND "${code}" "${entry_text}" at)
            if(entry_file STREQUAL name AND at GREATER_EQUAL 0)
              set(allowed TRUE)
              list(APPEND used_allowed ${entry_index})
            endif()
            math(EXPR entry_index "${entry_index} + 1")
          endforeach()
          if(NOT allowed)
            list(GET answers ${index} answer)
            string(APPEND failures "\n  ${name}:${number}: ${code} (${answer})")
            break()  # one line is named once
          endif()
        endif()
        math(EXPR index "${index} + 1")
      endforeach()
    endforeach()
  endforeach()
endforeach()
set(entry_index 0)
foreach(entry ${allowed_lines})
  if(NOT entry_index IN_LIST used_allowed)
    string(APPEND failures "\n  the allowed line \"${entry}\" is no longer written: take it out of the list")
  endif()
  math(EXPR entry_index "${entry_index} + 1")
endforeach()

if(failures)
  message(FATAL_ERROR "Records asked of an array's size or piece_count outside data/:${failures}")
endif()
message(STATUS "Every record outside data/ is asked of the records' own questions.")
