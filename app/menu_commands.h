#pragma once
// The main menu's commands: each item of the menu bar runs its command when chosen
// (a click, its mnemonic or its accelerator key).

class main_form;

// Connects (or disconnects) every item of the main menu to its command.
void connect_menu_commands(main_form& form, bool connect);
