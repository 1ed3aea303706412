#include "board/info_boxes.h"

#include "platform/wcanvas.h"
#include "platform/wwindow.h"

namespace {

WWindow* unit_window = nullptr;
WWindow* hex_window = nullptr;

// The empty face of a box: the dialog grey.
void clear_box(WWindow* window) {
  if (!window || !window->has_window()) return;
  WCanvas canvas;
  if (!canvas.bind(*window)) return;
  const WSize size = canvas.size();
  canvas.fill_rect({0, 0, size.width, size.height}, WColor(192, 192, 192));
}

}  // namespace

void set_info_box_windows(WWindow* unit_box, WWindow* hex_box) {
  unit_window = unit_box;
  hex_window = hex_box;
}

std::optional<WSize> hex_info_box_size() {
  if (!hex_window || !hex_window->has_window()) return std::nullopt;
  return WSize{hex_window->width(), hex_window->height()};
}

void clear_unit_info_box() { clear_box(unit_window); }
void clear_hex_info_box() { clear_box(hex_window); }
void show_cycling_banner(int) {}
void show_hover_info(int, int) {}
void paint_unit_info_box() { clear_box(unit_window); }
void paint_hex_info_box() { clear_box(hex_window); }
