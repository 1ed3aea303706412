#include "app/menu_commands.h"

#include "app/main_form.h"

void connect_menu_commands(main_form&, bool) {}
