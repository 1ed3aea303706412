/*
 * Declares the class import form's base dialog: pointers to its fourteen controls, bound by ID,
 * and the template's settings, with import_form adding the behaviour.
 */
#pragma once
// The class text import form: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"

class __import_form_Base : public WDialog {
 public:
  // The form events are connected first; then each member pointer is paired with the ID of its
  // control in the template.
  __import_form_Base() {
    connect_form_events();
    bind_controls({{groupb_1, 101, "groupb_1"}, {textb_1, 102, "textb_1"},     {new_file, 103, "new_file"},
                   {groupb_2, 104, "groupb_2"}, {delimited, 105, "delimited"}, {textb_2, 106, "textb_2"},
                   {fixed, 107, "fixed"},       {groupb_3, 108, "groupb_3"},   {append, 109, "append"},
                   {replace, 110, "replace"},   {ok, 111, "ok"},               {cancel, 112, "cancel"},
                   {frame_2, 113, "frame_2"},   {pictb_1, 114, "pictb_1"}});
  }
  // The window is closed when the form is destroyed, so it is never left open.
  ~__import_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WGroupBox* groupb_1 = nullptr;
  WTextBox* textb_1 = nullptr;
  WCommandButton* new_file = nullptr;
  WGroupBox* groupb_2 = nullptr;
  WOptionButton* delimited = nullptr;
  WTextBox* textb_2 = nullptr;
  WOptionButton* fixed = nullptr;
  WGroupBox* groupb_3 = nullptr;
  WOptionButton* append = nullptr;
  WOptionButton* replace = nullptr;
  WCommandButton* ok = nullptr;
  WCommandButton* cancel = nullptr;
  WFrame* frame_2 = nullptr;
  WPictureBox* pictb_1 = nullptr;

 protected:
  void set_properties() override;
};
