#pragma once
// The status-dots form: the six rules that put coloured dots on piece symbols, one row
// each. A rule's type, value slot and colour change the moment they are chosen; its
// sizes, threshold and position only when Done stores the form. A rule changed either
// way marks the game changed, as the rules are saved with the game, until it is changed
// back. Opened modally by the map display options; the opener redraws the map however
// the form was closed.

#include <array>

#include "board/status_dots_form_base.h"
#include "data/status_dots.h"
#include "platform/wcolordialog.h"

// The index of the game_palette entry used for a chosen colour: the first entry equal to
// it, else the first within 1 in each of red, green and blue, then within 3, 5, 10, 25
// and 50; 0 when none is that close.
int nearest_palette_index(WColor color);

class StatusDotsForm : public __StatusDotsForm_Base {
 public:
  bool type_select(WWindow& form, WObject& source, WEventData& event);
  bool value_select(WWindow& form, WObject& source, WEventData& event);
  bool swatch_press(WWindow& form, WObject& source, WEventData& event);
  bool cb_1_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  // The controls of one rule's row.
  struct dot_row {
    WComboBox* type = nullptr;
    WComboBox* value = nullptr;
    WComboBox* position = nullptr;
    std::array<WUpDown*, 3> sizes{};
    WUpDown* threshold = nullptr;
    WPictureBox* swatch = nullptr;
  };
  std::array<dot_row, 6> rows() const;
  // The row whose control raised the event; -1 for none.
  int row_of(const WObject& source) const;

  void fill_dot_value_list(int row, int slot);
  void set_dot_threshold_range(int row);
  void show_dot_colour(int row);
  void pick_dot_colour(int row);
  void store_status_dots();
  // Marks the game changed while a rule differs from what it was as the form opened, and
  // takes the mark back when they are all as they were.
  void note_rule_changes();

  WColorDialog colour_chooser_;
  std::array<status_dot_struct, status_dot_count> opened_with_{};
  bool marked_changed_ = false;  // the game was not changed until this form marked it
};
