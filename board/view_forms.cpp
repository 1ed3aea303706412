/*
 * Defines the scroll-jump form's create_form and the path step-mark drawer.
 */
#include "board/view_forms.h"

bool set_scroll_jump_size_form::create_form(WWindow*) { return false; }

void draw_path_step_marker(std::int32_t, int, WCanvas&) {}
