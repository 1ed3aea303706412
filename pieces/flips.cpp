// Flip definitions: flipping a piece by its class's pair, and their editor.
//
// Not built yet: no flip applies and the editor opens nothing.
#include "pieces/pieces_services.h"

bool edit_flip_def::create_form(WWindow*) { return false; }
void edit_flip_definition(int) {}
bool flip_piece(int) { return false; }
