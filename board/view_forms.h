#pragma once
// The view's forms and marks that the menus and the map commands use: the scroll-jump
// form, the stack-symbol editor, the status-dot form and the movement path's step marks.
//
// Not built yet: the scroll-jump form opens nothing and the step mark draws nothing; the
// view's work builds them.

#include <cstdint>

#include "board/stack_def_forms.h"
#include "board/status_dots_form.h"
#include "platform/wwindow.h"

class WCanvas;

class set_scroll_jump_size_form {
 public:
  bool create_form(WWindow* owner);
};

// The mark of step `step` of the movement path on a cell (step 0 the path's start).
void draw_path_step_marker(std::int32_t hex, int step, WCanvas& canvas);
