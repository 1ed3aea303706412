#pragma once
// The steps every printout shares, and the map printouts: the screen or the whole board
// printed over as many pages as the resolution, scale and aspect need, or saved as a
// picture (.BMP) when the print-job dialog's "Print to file" box is ticked.

// The default printer's paper and margins into page_margins and paper_size, and the
// printable size; false, after a notice, when the printer's page cannot be had.
bool get_default_page_geometry();

// What the print-job dialog gave.
struct print_job {
  int from_page = 1, to_page = 1, copies = 1;
  bool to_file = false;
};
// Binds printer_canvas to the default printer and asks for the pages (1 to total_pages),
// the copies and "Print to file"; false when there is no printer or the user cancelled.
bool run_print_job_dialog(int total_pages, print_job& job);

// 1 prints or saves the screen, 2 the whole board at the current zoom level.
void print_board_image(int mode);
