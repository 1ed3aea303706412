#include "board/status_dots_form.h"

bool StatusDotsForm::create_form(WWindow*) { return false; }
