/*
 * Defines the program-wide print values and the page arithmetic. compute_page_sizes chains the
 * steps: the printable size and the resolution give a page in printer dots, and the slider's scale
 * and the aspects shrink that into the image pixels one page holds. count_pages then divides the
 * image by those pixels, and preview_layout scales the grid of pages into the preview frame. Every
 * size is kept at least 1 so that no later step divides by zero.
 */
#include "extras/print_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

print_state_values print_state;
WPrinterCanvas printer_canvas;

void reset_print_state() { print_state = print_state_values{}; }

float print_scale_factor(int position) {
  // For example, position 20 gives 6, position 10 gives 1/6 and position 1 gives 1/15.
  if (position == 15) return 1.0f;
  if (position > 15) return static_cast<float>(position - 14);
  return 1.0f / static_cast<float>(16 - std::min(position, 15));
}

int printed_page_dots(int printable_thousandths, int resolution) {
  // For example, 8000 thousandths at 300 dots per inch gives 2400 dots; any fraction of a dot is
  // dropped.
  const double dots = std::trunc(printable_thousandths / 1000.0 * resolution);
  // A page of no dots would divide every later step by zero.
  return static_cast<int>(std::clamp(dots, 1.0, 1.0e9));
}

int page_image_pixels(int page_dots, float scale, int aspect_tenths) {
  const float shrunk = std::trunc(static_cast<float>(page_dots) / scale);
  const float aspect = static_cast<float>(std::max(aspect_tenths, 1)) / 10.0f;
  // With 2400 dots, a scale of 2 and an aspect of 12 tenths: 2400 / 2 = 1200, then 1200 / 1.2 =
  // 1000 image pixels. An aspect of 0 or less counts as 1 tenth.
  return static_cast<int>(std::clamp(std::trunc(shrunk / aspect), 1.0f, 1.0e9f));
}

int page_count::total() const {
  const std::int64_t pages = std::int64_t{across} * down;
  return static_cast<int>(std::min<std::int64_t>(pages, std::numeric_limits<int>::max()));
}

page_count count_pages(int image_width, int image_height, int page_width, int page_height) {
  auto pages = [](int image, int page) {
    page = std::max(page, 1);
    // The count is rounded up: an image 2500 wide on pages of 1200 needs 3 across. An empty image
    // still needs 1 page, and a page under 1 counts as 1.
    return std::max(1, (std::max(image, 0) + page - 1) / page);
  };
  return {pages(image_width, page_width), pages(image_height, page_height)};
}

page_count count_print_pages() {
  return count_pages(print_image_width, print_image_height, page_image_width, page_image_height);
}

void compute_page_sizes(int scale_position) {
  printed_page_width = printed_page_dots(printable_width, print_resolution);
  printed_page_height = printed_page_dots(printable_height, print_resolution);
  const float scale = print_scale_factor(scale_position);
  page_image_width = page_image_pixels(printed_page_width, scale, print_aspect_x);
  page_image_height = page_image_pixels(printed_page_height, scale, print_aspect_y);
}

page_preview preview_layout(WSize frame, int image_width, int image_height, int page_image_w, int page_image_h,
                            int page_w, int page_h, page_count count) {
  const float aw = static_cast<float>(frame.width - 10), ah = static_cast<float>(frame.height - 10);
  // A single factor f fits the whole grid of pages into the frame along its tighter side, leaving
  // a 5-pixel margin on each side.
  const float f = std::min(aw / count.across / page_w, ah / count.down / page_h);
  const float pw = f * page_w, ph = f * page_h;
  const int x0 = static_cast<int>((aw - count.across * pw) * 0.5f + 5.0f);
  const int y0 = static_cast<int>((ah - count.down * ph) * 0.5f + 5.0f);
  page_preview out;
  out.image = {x0, y0, static_cast<int>(static_cast<float>(image_width) / page_image_w * pw),
               static_cast<int>(static_cast<float>(image_height) / page_image_h * ph)};
  // Each page follows the one before it by the page's size, truncated, so the outlines
  // meet without drifting apart.
  const int across = std::min(count.across, std::max(frame.width, 1));
  const int down = std::min(count.down, std::max(frame.height, 1));
  int y = y0;
  for (int row = 0; row < down; ++row) {
    int x = x0;
    for (int column = 0; column < across; ++column) {
      out.pages.push_back({x, y, static_cast<int>(pw), static_cast<int>(ph)});
      x = static_cast<int>(x + pw);
    }
    y = static_cast<int>(y + ph);
  }
  return out;
}
