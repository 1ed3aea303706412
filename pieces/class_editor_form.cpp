// The class editor.
//
// Not built yet: the form opens nothing.
#include "pieces/pieces_services.h"

bool new_class_form::create_form(WWindow*) { return false; }
