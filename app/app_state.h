#pragma once
// Program-wide values of the application and its main window.

class main_form;
class WWindow;

extern main_form* app_main_form;  // the main window as the application sees it; null before and after
extern main_form* main_window;    // owner of message boxes and dialogs; null until start-up sets it

// The main window as an owner for boxes and forms (null while there is none).
WWindow* main_window_owner();
