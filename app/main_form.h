#pragma once
// The main window. Until its menus, toolbar and board view are built it is an empty
// window named Vexillo; closing it ends the program.

#include "platform/wwindow.h"

class __main_form_Base : public WModelessDialog {
 public:
  __main_form_Base() { connect_form_events(); }
  ~__main_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);
};

class main_form : public __main_form_Base {
 public:
  // The close box: the window's place and the preferences are kept for the next start.
  bool query_close(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  // The program's start: the settings are read and the window takes its place.
  void form_created() override;
};
