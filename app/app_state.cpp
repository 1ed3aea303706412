#include "app/app_state.h"

#include "app/interaction.h"

main_form* app_main_form = nullptr;
main_form* main_window = nullptr;

std::int32_t interaction_state = normal;
