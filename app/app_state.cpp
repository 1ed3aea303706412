#include "app/app_state.h"

#include "app/main_form.h"

main_form* app_main_form = nullptr;
main_form* main_window = nullptr;

WWindow* main_window_owner() { return main_window; }
