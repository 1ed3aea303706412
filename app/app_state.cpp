/*
 * Defines the program-wide values, and resets them by assigning a freshly initialised
 * app_state_values.
 */
#include "app/app_state.h"

#include "app/interaction.h"

main_form* app_main_form = nullptr;
main_form* main_window = nullptr;
app_state_values app_state;
interaction_state_code interaction_state = normal;

void reset_app_state() {
  app_state = app_state_values{};
  interaction_state = normal;
}
