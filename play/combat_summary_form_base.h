/*
 * Declares the two window classes. Each constructor hooks the form events and pairs every control
 * pointer with its template id and a name; the derived forms add the handlers. The pointers start
 * null.
 */
#pragma once
// The combat summary window and the window of the combat's pieces: their windows and
// controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wlistview.h"

class __combat_summary_form_Base : public WDialog {
 public:
  // Each entry ties a pointer to the template control with that id, so these ids must agree with
  // the templates in combat_summary_form_base.cpp.
  __combat_summary_form_Base() {
    connect_form_events();
    bind_controls({{frame_2, 109, "frame_2"}, {frame_1, 106, "frame_1"}, {frame_3, 110, "frame_3"},
                   {label_1, 103, "label_1"}, {a_text, 104, "a_text"},   {d_text, 105, "d_text"},
                   {label_2, 108, "label_2"}, {list, 101, "list"},       {cb_1, 102, "cb_1"},
                   {cb_2, 107, "cb_2"}});
  }
  // Destroying the object closes its window, so a form held in a scope closes when that scope
  // ends.
  ~__combat_summary_form_Base() override { close_window(); }
  // Sizable when the resizable-forms preference is on as it opens, else a fixed frame.
  bool create_form(WWindow* owner);

  // frame_1 is the thin rule under the title; fit_to_rows moves frame_2, frame_3, the list and the
  // buttons but not this one.
  WFrame* frame_1 = nullptr;
  WFrame* frame_2 = nullptr;
  WFrame* frame_3 = nullptr;
  WLabel* label_1 = nullptr;
  WLabel* a_text = nullptr;
  WLabel* d_text = nullptr;
  WLabel* label_2 = nullptr;
  WListView* list = nullptr;
  WCommandButton* cb_1 = nullptr;
  WCommandButton* cb_2 = nullptr;

 protected:
  void set_properties() override;
};

class __show_combat_units_form_Base : public WDialog {
 public:
  __show_combat_units_form_Base() {
    connect_form_events();
    bind_controls({{groupb_1, 104, "groupb_1"}, {a_list, 101, "a_list"}, {groupb_2, 105, "groupb_2"},
                   {d_list, 102, "d_list"},     {cb_1, 103, "cb_1"}});
  }
  // As with the summary, destroying the object closes the window, which is how the form made in
  // cb_2_click goes away.
  ~__show_combat_units_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WGroupBox* groupb_1 = nullptr;
  WGroupBox* groupb_2 = nullptr;
  WListView* a_list = nullptr;
  WListView* d_list = nullptr;
  WCommandButton* cb_1 = nullptr;

 protected:
  void set_properties() override;
};
