#pragma once
// What the board file's reader and writer both do to a board's lists and its progress.

#include "data/board_data.h"
#include "files/board_file.h"

// Makes a record its list's end record, the one whose cell is cell_list_end.
inline void mark_cell_end(auto& record) { record.cell = cell_list_end; }

// Tells whoever follows a board's read or write (if anyone does) that it is step steps on.
inline void advance_progress(const board_progress& progress, int step) {
  if (progress) progress(step);
}
