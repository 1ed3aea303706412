#include "history/history_services.h"

history_state_values history_state;

void undo_last_action() {}
void start_replay() {}

bool add_comment_form::create_form(WWindow*) { return false; }
