#pragma once
// The view's forms and marks that the menus and the map commands use: the scroll-jump
// form, the stack-symbol editor, the status-dot form and the movement path's step marks
// (board/interaction_marks.h).

#include "board/interaction_marks.h"
#include "board/set_scroll_jump_size_form.h"
#include "board/stack_def_forms.h"
#include "board/status_dots_form.h"
