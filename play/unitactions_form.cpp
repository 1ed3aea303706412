// The piece-actions form of a cell.
//
// Not built yet: the form opens nothing.
#include "play/play_services.h"

bool unitactions::create_form(WWindow*) { return false; }
