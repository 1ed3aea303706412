#include "play/edit_pool_form.h"

// Not built yet: the editor does not open.
bool edit_pool_form::create_form(WWindow*) { return false; }
