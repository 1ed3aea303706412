#pragma once
// The main window. Until its menus, toolbar and board view are built it is an empty
// window named Vexillo; closing it ends the program.

#include "platform/wwindow.h"

class __main_form_Base : public WModelessDialog {
 public:
  __main_form_Base() { connect_form_events(); }
  ~__main_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

 protected:
  bool create_controls(WWindow& form, WObject& source, WEventData& event) override;
};

class main_form : public __main_form_Base {};
