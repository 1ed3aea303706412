#include "board/stack_def_forms.h"

bool edit_stack_symbols_form::create_form(WWindow*) { return false; }
