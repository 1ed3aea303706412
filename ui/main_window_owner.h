#pragma once
// The main window as the owner of message boxes and dialog forms. The application sets
// it while its main window exists; code below the main window finds it here.

class WWindow;

// The main window as an owner for boxes and forms (null while there is none).
WWindow* main_window_owner();
void set_main_window_owner(WWindow* window);
