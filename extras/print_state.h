#pragma once
// The printouts' program-wide values: the print settings, the default printer's page, the
// sizes of the image being printed and of its pages, the piece-list filter, and the one
// printer canvas. They live for the whole run; the first three print settings are kept in
// the preferences file (data/preferences.h).

#include <cstdint>
#include <vector>

#include "data/preferences.h"
#include "platform/wprinter.h"

// Printer resolution in dots per inch, and the two stretches in tenths (1 to 50).
constinit inline std::int32_t& print_resolution = print_settings[0];
constinit inline std::int32_t& print_aspect_x = print_settings[1];
constinit inline std::int32_t& print_aspect_y = print_settings[2];

// The resolutions the preferences file can hold: two bytes of base 250.
inline constexpr std::int32_t lowest_print_resolution = 1;
inline constexpr std::int32_t highest_print_resolution = 62499;

// The print values; the member initialisers are their start values.
struct print_state_values {
  // The scale slider's position, 1 to 30, while the appearance form is open and after its
  // OK; 0 before it first opened; -1 after it was cancelled.
  std::int32_t print_scale_position = 0;
  // The default printer's page, in thousandths of an inch.
  std::int32_t page_margins[4] = {};  // left, top, right, bottom
  std::int32_t paper_size[2] = {};    // width, height
  std::int32_t printable_width = -1, printable_height = -1;
  // The image to print, in screen pixels (W, H); one printed page in printer dots (PW, PH);
  // the image pixels one page holds across and down (P, Q).
  std::int32_t print_image_width = 0, print_image_height = 0;
  std::int32_t printed_page_width = 1, printed_page_height = 1;
  std::int32_t page_image_width = 1, page_image_height = 1;

  // The piece list's filter, set by print_pieces_options_form.
  std::uint8_t include_pooled = 0, include_on_board = 0;
  std::uint8_t include_moved = 0, include_unmoved = 0;
  std::uint8_t include_in_combat = 0, include_not_in_combat = 0;
  std::int32_t player_filter = 0;  // 200 all players; a player; -1 the form was cancelled
};
extern print_state_values print_state;

constinit inline std::int32_t& print_scale_position = print_state.print_scale_position;
constinit inline std::int32_t (&page_margins)[4] = print_state.page_margins;
constinit inline std::int32_t (&paper_size)[2] = print_state.paper_size;
constinit inline std::int32_t& printable_width = print_state.printable_width;
constinit inline std::int32_t& printable_height = print_state.printable_height;
constinit inline std::int32_t& print_image_width = print_state.print_image_width;
constinit inline std::int32_t& print_image_height = print_state.print_image_height;
constinit inline std::int32_t& printed_page_width = print_state.printed_page_width;
constinit inline std::int32_t& printed_page_height = print_state.printed_page_height;
constinit inline std::int32_t& page_image_width = print_state.page_image_width;
constinit inline std::int32_t& page_image_height = print_state.page_image_height;
constinit inline std::uint8_t& include_pooled = print_state.include_pooled;
constinit inline std::uint8_t& include_on_board = print_state.include_on_board;
constinit inline std::uint8_t& include_moved = print_state.include_moved;
constinit inline std::uint8_t& include_unmoved = print_state.include_unmoved;
constinit inline std::uint8_t& include_in_combat = print_state.include_in_combat;
constinit inline std::uint8_t& include_not_in_combat = print_state.include_not_in_combat;
constinit inline std::int32_t& player_filter = print_state.player_filter;

// The printer every printout draws on, in device pixels.
extern WPrinterCanvas printer_canvas;

// Every value above back to its start value (tests; the program keeps them for its run).
void reset_print_state();

// ---- the page arithmetic, open to tests ------------------------------------------------

// The scale factor of a slider position: 1 at 15, 2 to 16 above, 1/2 to 1/15 below.
float print_scale_factor(int position);
// One printed page in printer dots for the printable size and the resolution; at least 1.
int printed_page_dots(int printable_thousandths, int resolution);
// The image pixels one page holds along one side: the page's dots shrunk by the scale and
// the aspect (in tenths); at least 1.
int page_image_pixels(int page_dots, float scale, int aspect_tenths);

// Pages across and down the image needs.
struct page_count {
  int across = 1, down = 1;
  // At most the largest int: a page of one pixel over a large board makes billions.
  int total() const;
  friend bool operator==(const page_count&, const page_count&) = default;
};
page_count count_pages(int image_width, int image_height, int page_width, int page_height);
// The same for the current W, H, P and Q.
page_count count_print_pages();
// PW, PH, P and Q from the printable size, the resolution, the aspects and the slider's
// position.
void compute_page_sizes(int scale_position);

// The page preview of the appearance form for a frame of a size: the navy image area and
// the white page outlines. Pages smaller than a pixel of the preview all fall on its
// pixels: no more outlines are drawn across or down than the frame has pixels.
struct page_preview {
  WRect image;
  std::vector<WRect> pages;  // row by row
};
page_preview preview_layout(WSize frame, int image_width, int image_height, int page_image_w, int page_image_h,
                            int page_w, int page_h, page_count count);
