/*
 * Moves the loading window's blue mark down its three zoom lines. begin_loading starts it at the
 * first line, and each line_loaded turns its own line navy with a check and the next line blue.
 */
#include "board/load_base_map_status_form.h"

#include "data/preferences.h"

namespace {

constexpr WColor loading_color{0, 0, 255};
constexpr WColor loaded_color{0, 0, 128};

}  // namespace

void load_base_map_status_form::form_created() { set_back_color(form_back_color); }

void load_base_map_status_form::begin_loading() {
  for (WPictureBox* picture : {pictb_1, pictb_2, pictb_3}) picture->hide();
  label_1->set_fore_color(loading_color);
  repaint_window();
}

void load_base_map_status_form::line_loaded(int zoom) {
  WLabel* const lines[] = {label_1, label_2, label_3};
  WPictureBox* const pictures[] = {pictb_1, pictb_2, pictb_3};
  // Zoom 0 is the line headed "Zoom 1". A zoom outside 0 to 2 changes nothing, and zoom 2 has no
  // next line to colour.
  if (zoom < 0 || zoom > 2) return;
  lines[zoom]->set_fore_color(loaded_color);
  if (zoom < 2) lines[zoom + 1]->set_fore_color(loading_color);
  pictures[zoom]->show();
  repaint_window();
}
