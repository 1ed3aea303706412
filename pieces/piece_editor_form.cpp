// The piece editor.
//
// Not built yet: the form opens nothing.
#include "pieces/pieces_services.h"

bool edit_unit_data_form::create_form(WWindow*) { return false; }
