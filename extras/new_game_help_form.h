#pragma once
// The tips for making a new game, shown after File > New Game until the user turns them
// off. The window stays open beside the game; closing it keeps its object for the next
// new game.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wrichtext.h"

class __new_game_help_form_Base : public WModelessDialog {
 public:
  __new_game_help_form_Base() {
    connect_form_events();
    bind_controls({{rtb_1, 101, "rtb_1"}, {checkbox_1, 102, "checkbox_1"}, {label_1, 103, "label_1"}});
  }
  ~__new_game_help_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WRichTextBox* rtb_1 = nullptr;
  WCheckBox* checkbox_1 = nullptr;
  WLabel* label_1 = nullptr;

 protected:
  void set_properties() override;
};

class new_game_help_form : public __new_game_help_form_Base {
 public:
  bool window_close(WWindow& form, WObject& source, WEventData& event);
  bool checkbox_1_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
};

// The tips document's name in the program's folder.
inline constexpr const char* new_game_tips_file = "first time help.rtf";
