#include "app/app_state.h"

main_form* app_main_form = nullptr;
main_form* main_window = nullptr;
