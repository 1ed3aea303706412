/*
 * Prints the game's picture as a grid of pages, or saves it as a 24-bit BMP: mode 1 uses the saved
 * screen bitmap, and mode 2 redraws the whole board. print_board_image sizes the image and loops
 * through page setup, the scale form and the print-job dialog; print_pages then draws each page.
 * Board drawing moves the shared view_origin_hex and board_background_color, and each path puts
 * them back.
 */
#include <algorithm>
#include <cmath>

#include "board/board_render.h"
#include "board/board_state.h"
#include "data/board_data.h"
#include "data/preferences.h"
#include "extras/print_screen_attributes.h"
#include "extras/print_state.h"
#include "extras/printing.h"
#include "platform/files.h"
#include "platform/wapp.h"
#include "platform/wfiledialog.h"
#include "platform/wmessagebox.h"
#include "ui/main_window_owner.h"
#include "ui/message_boxes.h"
#include "ui/prog_bar.h"

namespace {

// The palette entry that is white in the standard palette: the ground of a printed board.
constexpr std::int32_t white_palette_index = 14;
// How far the cells above and to the left of a chunk are drawn, for the symbols that reach
// over into it.
constexpr int spill_cells = 4;

// Zoom levels above 2 use level 2's size. The floor of 1 keeps the divisions by cell size in
// draw_board_page from dividing by zero.
int cell_w() { return std::max(1, static_cast<int>(hex_width_by_zoom[std::min<int>(zoom_level, 2)])); }
int cell_h() { return std::max(1, static_cast<int>(hex_height_by_zoom[std::min<int>(zoom_level, 2)])); }

void report_printer_refused() {
  show_message("Error, the printer did not accept the print job.  Printing stopped.");
}

// Asks for the picture's file and writes the screen (mode 1) or the whole board (mode 2).
void save_board_picture(int mode) {
  WFileDialog dialog(WFileDialog::Save);
  dialog.set_title(mode == 1 ? "Save Screen As:" : "Save Board As:");
  dialog.set_start_folder(default_paths.pictures_folder.text());
  dialog.add_filter("Bitmap Files (*.BMP)", "*.bmp");
  WFilePath file;
  // The name always gets the .BMP extension. When that file exists, Yes overwrites it, No ends the
  // save and Cancel shows the dialog again. Cancelling the dialog itself ends the save.
  for (;;) {
    if (!dialog.show(main_window_owner())) return;
    file = WFilePath(dialog.path());
    file.set_extension(".BMP");
    if (!wfile::exists(file)) break;
    const int answer = WMessageBox::show(main_window_owner(), "Replace existing file?", "File Exists!",
                                         WMessageBox::YesNoCancel | WMessageBox::Exclamation);
    if (answer == WMessageBox::IdYes) break;
    if (answer == WMessageBox::IdNo) return;
  }

  bool saved = false;
  if (mode == 1) {
    saved = saved_view_bitmap.save(file, 24);
  } else {
    WCanvas canvas;
    WBitmap board;
    if (!render_whole_board(canvas, board)) return;  // it said why
    saved = board.save(file, 24);
  }
  if (saved)
    WMessageBox::show(main_window_owner(), "The screen was saved successfully.", "File Saved",
                      WMessageBox::OK | WMessageBox::Information);
  else
    WMessageBox::show(main_window_owner(), "An error occured and the file could not be created.",
                      "File Creation Error!", WMessageBox::OK | WMessageBox::Exclamation);
}

// The screen image's part that falls on page (row j, column k), stretched over the page.
void draw_screen_page(int j, int k) {
  const int W = print_image_width, H = print_image_height;
  const int P = page_image_width, Q = page_image_height;
  const int PW = printed_page_width, PH = printed_page_height;
  const int x = k * P, y = j * Q;
  // On the last row or column the image may end inside the page. fx and fy are the part that is
  // left, and both rectangles shrink by it, so the scale stays the same and the rest of the page
  // stays blank. Example: W 1000, P 400 and k 2 give x 800 and fx 0.5, so 200 pixels fill half the
  // printed width.
  const float fx = x + P > W ? static_cast<float>(W - x) / P : 1.0f;
  const float fy = y + Q > H ? static_cast<float>(H - y) / Q : 1.0f;
  WRect from{x, y, P, Q}, to{0, 0, PW, PH};
  if (fx != 1.0f || fy != 1.0f) {
    from = {x, y, static_cast<int>(fx * P), static_cast<int>(fy * Q)};
    to = {0, 0, static_cast<int>(fx * PW), static_cast<int>(fy * PH)};
  }
  printer_canvas.stretch(to, saved_view_bitmap, from);
}

// The board's cells that fall on page (row j, column k), drawn chunk by chunk into the
// page-sized bitmap and stretched over the printer's page.
void draw_board_page(int j, int k, WCanvas& chunk_canvas, WBitmap& chunk_bitmap) {
  const int P = page_image_width, Q = page_image_height;
  const int w_cell = cell_w(), h_cell = cell_h();
  // Whole cells per page, at least one; page (j, k) begins at board column k·cpp and board row
  // j·rpp.
  const int cpp = std::max(1, P / w_cell), rpp = std::max(1, Q / h_cell);
  const int c0 = k * cpp, r0 = j * rpp;
  const WSize device = printer_canvas.page_size();
  const float sx = static_cast<float>(device.width) / P, sy = static_cast<float>(device.height) / Q;
  const WSize display = screen_size();
  const int cw = std::min(display.width, P), ch = std::min(display.height, Q);
  const int ccols = std::max(1, cw / w_cell), crows = std::max(1, ch / h_cell);

  printer_canvas.fill_rect({0, 0, device.width, device.height}, WColor(255, 255, 255));
  const std::int32_t background = board_background_color;
  board_background_color = white_palette_index;
  int r = r0, yo = 0;
  do {
    // The margin stays below the chunk's own cells, so that every chunk moves on by at
    // least one cell.
    const int mr = std::min({r, spill_cells, crows - 1});
    yo = (r - r0) * h_cell;
    int c = c0, xo = 0, mc = 0;
    do {
      mc = std::min({c, spill_cells, ccols - 1});
      chunk_bitmap.fill(WColor(255, 255, 255));
      // Each chunk is drawn starting mr rows and mc columns before its first cell, and the copy
      // skips that margin. Example: crows 10 and r 20 give mr 4, so drawing starts at row 16, the
      // copy starts 4 cells down, and r moves on by 6 to 26. An origin past the board's cells
      // leaves the chunk white.
      const std::int32_t origin = (r - mr) * map_columns + (c - mc);
      view_origin_hex = origin;
      if (origin < hex_count) draw_hex_region(origin, crows + 2 + mr, ccols + 2 + mc, 0, chunk_canvas);
      xo = (c - c0) * w_cell;
      const int w = std::min(cw - mc * w_cell, P - xo), h = std::min(ch - mr * h_cell, Q - yo);
      printer_canvas.stretch({static_cast<int>(xo * sx), static_cast<int>(yo * sy), static_cast<int>(w * sx),
                              static_cast<int>(h * sy)},
                             chunk_bitmap, {mc * w_cell, mr * h_cell, w, h});
      c += ccols - mc;
    } while (xo + cw - mc * w_cell < P && c < map_columns);
    r += crows - mr;
    if (!(yo + ch - mr * h_cell < Q && r < map_rows)) break;
  } while (true);
  board_background_color = background;
}

// Prints pages from to to of the image, each copy a document of its own. False when the
// chunk bitmap of a board printout could not be made (after its notice).
bool print_pages(int mode, page_count pages, const print_job& job) {
  WBitmap chunk_bitmap;
  WCanvas chunk_canvas;
  if (mode == 2) {
    // Failure returns false, so print_board_image goes back to the scale form.
    if (!chunk_bitmap.create(page_image_width, page_image_height)) {
      show_message(
          "Error, could not create temporary print canvas bitmap.  The page size is probably to large.  \n\rTry "
          "increasing the scale (which increases the final print size/pages required).");
      return false;
    }
    chunk_canvas.bind(chunk_bitmap);
  }

  const int total = pages.total();
  // Each printed copy moves the bar by an equal whole percentage. Example: 3 pages of 2 copies
  // give 16 each, so the bar ends at 96; past 100 page copies the step is 0.
  const int step = static_cast<int>(100 / std::max<std::int64_t>(1, std::int64_t{total} * job.copies));
  prog_bar progress;
  progress.create_form(nullptr);
  progress.bar->set_range(0, 100);
  progress.bar->set_position(0);
  const std::int32_t origin = view_origin_hex;
  for (std::int64_t number = std::max(job.from_page, 1); number <= std::min(job.to_page, total); ++number) {
    // Pages run across, then down: with 3 pages across, page 5 is row 1, column 1.
    const int j = static_cast<int>((number - 1) / pages.across), k = static_cast<int>((number - 1) % pages.across);
    progress.label_1->set_text(WString::format("Printing Page %lld  of  %d", static_cast<long long>(number), total) +
                               (total <= 1 ? " page" : " total pages") + ".  Please wait...");
    for (int copy = 0; copy < job.copies; ++copy) {
      // Each copy is a document of its own. A refusal stops the whole job yet returns true, so
      // print_board_image does not start again.
      if (!printer_canvas.start_document("") || !printer_canvas.start_page()) {
        printer_canvas.end_document();
        report_printer_refused();
        view_origin_hex = origin;
        return true;
      }
      if (mode == 1) draw_screen_page(j, k);
      else draw_board_page(j, k, chunk_canvas, chunk_bitmap);
      printer_canvas.end_page();
      if (!printer_canvas.end_document()) {
        report_printer_refused();
        view_origin_hex = origin;
        return true;
      }
      progress.bar->advance(step);
    }
  }
  progress.close_window();
  view_origin_hex = origin;
  return true;
}

}  // namespace

// Copies the default page's margins (left, top, right, bottom) and paper size into the shared
// print state. The printable size is the paper less both margins on each axis.
bool get_default_page_geometry() {
  const std::optional<WPageGeometry> page = default_page_geometry();
  if (!page) {
    show_message("Error - could not create Page Setup Dialog Box.");
    return false;
  }
  page_margins[0] = page->left;
  page_margins[1] = page->top;
  page_margins[2] = page->right;
  page_margins[3] = page->bottom;
  paper_size[0] = page->paper_width;
  paper_size[1] = page->paper_height;
  printable_width = page->paper_width - page->left - page->right;
  printable_height = page->paper_height - page->top - page->bottom;
  return true;
}

// Binds the default printer before showing the dialog. A page count below 1 is offered as one
// page, and copies below 1 become 1. On false, job keeps what it had.
bool run_print_job_dialog(int total_pages, print_job& job) {
  if (!printer_canvas.bind_default_printer()) {
    show_message("Error - could not create Print Dialog Box.");
    return false;
  }
  total_pages = std::max(total_pages, 1);
  WPrintJobDialog dialog;
  dialog.set_title("Print Job Setup");
  dialog.set_page_limits(1, total_pages);
  dialog.set_range(1, total_pages);
  dialog.set_printer_name(printer_canvas.printer_name());
  if (!dialog.show(main_window_owner())) return false;
  const WPrintJobChoice& chosen = dialog.choice();
  job.from_page = chosen.from_page;
  job.to_page = chosen.to_page;
  job.copies = std::max(chosen.copies, 1);
  job.to_file = chosen.to_file;
  return true;
}

// Mode 2's image is two cells wider and taller than the board. The loop goes back to page setup
// after a page too large for memory or a failed chunk bitmap. It ends on any cancel, after a save
// to file, or after a print run.
void print_board_image(int mode) {
  const std::int32_t origin = view_origin_hex;
  if (mode == 1) {
    print_image_width = view_width;
    print_image_height = view_height;
  } else {
    print_image_width = (map_columns + 2) * cell_w();
    print_image_height = (map_rows + 2) * cell_h();
  }
  for (;;) {
    if (!get_default_page_geometry()) break;
    {
      // The form is closed when this block ends, before print_scale_position is read; -1 means it
      // was cancelled.
      print_screen_attributes form;
      form.create_form(main_window_owner());
    }
    if (print_scale_position == -1) break;
    compute_page_sizes(print_scale_position);
    const page_count pages = count_print_pages();
    print_job job;
    if (!run_print_job_dialog(pages.total(), job)) break;
    // A page the printer could not hold in memory is refused before anything is printed.
    WBitmap page;
    if (!page.create(printed_page_width, printed_page_height)) {
      show_message(
          "Error, could not create print canvas bitmap.  The page size is probably to large.  \n\rTry lowering your "
          "printer resolution (only part of the page will be filled when printed, however).");
      continue;
    }
    // A save to file writes the whole picture once, whatever page range and copies were chosen.
    if (job.to_file) {
      save_board_picture(mode);
      break;
    }
    if (print_pages(mode, pages, job)) break;
  }
  view_origin_hex = origin;
}
