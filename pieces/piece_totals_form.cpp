// Piece totals by class.
//
// Not built yet: the form opens nothing.
#include "pieces/pieces_services.h"

bool TotalOfUnitsOnMap::create_form(WWindow*) { return false; }
