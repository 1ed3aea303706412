#pragma once
// The short explanation of how to go on, shown when a move, a combat selection or a cycle
// through pieces starts: instruction_mode picks the text (1 combat, 2 cycling, 3 moving).
// Each text shows while its flag is on; closing the form with its box ticked (as it
// opens) turns the flag off for the rest of the run.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"

// The text of an instruction mode; empty for any other mode.
WString instruction_text(int mode);

class __additional_instruction_form_Base : public WDialog {
 public:
  __additional_instruction_form_Base() {
    connect_form_events();
    bind_controls({{frame_1, 104, "frame_1"},
                   {label_1, 105, "label_1"},
                   {label_3, 106, "label_3"},
                   {label_4, 107, "label_4"},
                   {label, 103, "label"},
                   {checkbox_1, 101, "checkbox_1"},
                   {cb_1, 102, "cb_1"}});
  }
  ~__additional_instruction_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WFrame* frame_1 = nullptr;
  WLabel* label_1 = nullptr;
  WLabel* label_3 = nullptr;
  WLabel* label_4 = nullptr;
  WLabel* label = nullptr;
  WCheckBox* checkbox_1 = nullptr;
  WCommandButton* cb_1 = nullptr;

 protected:
  void set_properties() override;
};

class additional_instruction_form : public __additional_instruction_form_Base {
 public:
  // Runs the form while the mode's flag is on; otherwise shows nothing.
  bool create_form(WWindow* owner);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
  bool destroy_controls(WWindow& form, WObject& source, WEventData& event) override;

 private:
  bool cb_1_click(WWindow&, WObject&, WEventData&);
};
