#pragma once
// The class and piece lists: printed as lines of 36-point Courier New on the printer, or,
// with the print-job dialog's "Print to file" box ticked, written as a text file with
// CR LF line ends. The piece list shows only what the logged-on player may know.

#include <optional>
#include <vector>

#include "platform/wstring.h"

void print_class_list();
void print_piece_list();

// ---- the layout, open to tests ----------------------------------------------------------

// Lines per printed page for the printable height (thousandths of an inch).
int list_lines_per_page(int printable_height_thousandths);
// The pages a list of entries fills: page 1's rows start at first_row, every entry takes
// two rows, later pages start at row 3.
int list_page_count(int entries, int first_row, int lines_per_page);

// One entry of a list: its two lines, and the parts printed over them in bold (first line)
// and in italics (the piece's location).
struct list_entry {
  WString line1, part_a, line2, part_b;
};
// The class entries, free slots left out.
std::vector<list_entry> class_list_entries();
// The entry of a piece the logged-on player sees at the visibility (1 to 3); none for a
// piece he may see only as a symbol while it is in a pool, or not at all.
std::optional<list_entry> piece_list_entry(int piece, int visibility);
