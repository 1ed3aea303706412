/*
 * A dialog base class that binds its four controls by id, and the about box built on it, which
 * wires OK to close the window.
 */
#pragma once
// Help > About: the program's name, picture and version.

#include "platform/wcontrols.h"

class __AboutBox_Base : public WDialog {
 public:
  __AboutBox_Base() {
    connect_form_events();
    bind_controls({{pictb_Product, 102, "pictb_Product"}, {label_ProductName, 104, "label_ProductName"},
                   {label_Version, 105, "label_Version"}, {cb_OK, 101, "cb_OK"}});
  }
  // Destroying the object closes its window first.
  ~__AboutBox_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WPictureBox* pictb_Product = nullptr;
  WLabel* label_ProductName = nullptr;
  WLabel* label_Version = nullptr;
  WCommandButton* cb_OK = nullptr;

 protected:
  void set_properties() override;
};

class AboutBox : public __AboutBox_Base {
 public:
  bool cb_OK_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
};

// The version the about box names, with its date.
extern const char* const program_version;
