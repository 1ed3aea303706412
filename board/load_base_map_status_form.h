#pragma once
// The status window shown while the whole-board base bitmaps of a symbol set load: one
// line per zoom level, the line being loaded in blue, the lines done in navy with a
// check beside them. It has no handlers of its own; the loading drives it.

#include "board/load_base_map_status_form_base.h"

class load_base_map_status_form : public __load_base_map_status_form_Base {
 public:
  // Before the first bitmap: no checks, the first line in blue.
  void begin_loading();
  // Zoom level 0 to 2 is done: its line navy with its check, the next line blue.
  void line_loaded(int zoom);

 protected:
  void form_created() override;
};
