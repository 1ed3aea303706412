/*
 * Defines history_state, the object every reference in the header names.
 */
#include "history/history_services.h"

history_state_values history_state;

