// The class picker.
//
// Not built yet: the picker answers "cancelled".
#include "pieces/pieces_services.h"
#include "ui/dialog_values.h"

bool get_unit_class::create_form(WWindow*) {
  dialog_result = -1;
  return false;
}
