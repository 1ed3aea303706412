#include "history/history_services.h"

history_state_values history_state;


bool add_comment_form::create_form(WWindow*) { return false; }
