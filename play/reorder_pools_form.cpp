#include "play/reorder_pools_form.h"

// Not built yet: the order form does not open.
bool reorder_pools_form::create_form(WWindow*) { return false; }
