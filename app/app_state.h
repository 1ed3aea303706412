#pragma once
// Program-wide values of the application and its main window.

class main_form;

extern main_form* app_main_form;  // the main window as the application sees it; null before and after
extern main_form* main_window;    // owner of message boxes and dialogs; null until start-up sets it
