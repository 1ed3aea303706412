#pragma once
// The main menu's commands: each item of the menu bar runs its command when chosen
// (a click, its mnemonic or its accelerator key).

class main_form;

// Connects (or disconnects) every item of the main menu to its command.
void connect_menu_commands(main_form& form, bool connect);

// The help pages the Help menu opens, in the program folder. The quick help is opened as
// a web page (".html"), else as a word-processor document (".doc").
inline constexpr const char* quick_help_page = "help/quick-help";
inline constexpr const char* help_index_page = "help/index.html";
inline constexpr const char* help_manual_page = "help/manual.html";
